using System.Collections;
using OrvexEngine;

// The menu's race launch: the level the launch names (the map's races) or the
// game's own race level, in the mode the launch asked for, once the track's
// bundle reads; the level loader carries the switch and its cover, so the
// routine outlives the menu.
public sealed class LevelRaceLaunch : IRaceLaunchServices
{
    public const string LockedItemKey = "riders_locked";

    readonly string raceLevel;

    public LevelRaceLaunch(string raceLevel)
    {
        this.raceLevel = raceLevel;
    }

    public int LaunchMode { get; set; }

    // The special race is the game's own race level.
    public void LaunchSpecial()
    {
        StartSelectedContentRace();
    }

    public void StartSelectedContentRace()
    {
        if (!LevelLoader.Exists)
        {
            Debug.LogError("LevelRaceLaunch: no level loader to start the race");
            return;
        }
        LevelLoader.Instance.StartCoroutine(CheckAndLoad(LaunchMode));
    }

    public PopupDescriptor LockedItemRequest(string itemId)
    {
        return ScreenPopups.Message(ScreenPopups.Localized(LockedItemKey));
    }

    public string LevelToLoad()
    {
        return string.IsNullOrEmpty(RaceLaunchServices.LevelName) ? raceLevel : RaceLaunchServices.LevelName;
    }

    IEnumerator CheckAndLoad(int mode)
    {
        // The cover fades in over the menu as the notice goes (as dark as
        // the notice's shade left it) while the bundle is read and the level
        // loads, and stays until the race is ready to be uncovered; a level
        // that takes the cover as it wakes ends the fade there.
        LevelLoader.Instance.StartCoroutine(LevelLoader.Instance.FadeInCover(PopupManager.ShadeStrength));
        bool readable = false;
        IEnumerator read = TrackBundleCheck.Read(ok => readable = ok);
        while (read.MoveNext())
            yield return read.Current;
        if (!readable)
        {
            // The menu stays, with the bundle's message over it.
            LevelLoader.Instance.Uncover();
            yield break;
        }
        string level = LevelToLoad();
        Debug.Log("LevelRaceLaunch: race starts: " + level);
        RaceSession.raceMode = mode;
        // The race level's session takes the cover down as it uncovers the
        // race; a level without one shows at once.
        yield return LevelLoader.Instance.LoadLevel(level, true, false);
        Debug.Log("LevelRaceLaunch: level " + Application.loadedLevelName + " loaded");
        if (!RaceSession.Exists)
            LevelLoader.Instance.Uncover();
    }
}
