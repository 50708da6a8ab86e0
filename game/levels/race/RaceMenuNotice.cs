using System.Collections;
using OrvexEngine;

// A message the player reads over the menu once a race has been left for it,
// because of what the race could not load. The level switch destroys the
// race, so the scheduler's object, which outlives it, waits for the menu.
public static class RaceMenuNotice
{
    public const string MissingKey = "content_missing";
    public const string DamagedKey = "content_damaged";

    // The text shown over the menu, or null.
    public static string Pending { get; private set; }

    // A file of the data's Raw folder as the player's message names it.
    public static string ShownName(string path)
    {
        return "Raw/" + System.IO.Path.GetFileName(path);
    }

    // The message naming a missing or damaged file (by its name in the data folder).
    public static string For(bool missing, string file)
    {
        string key = missing ? MissingKey : DamagedKey;
        LocalizationStringTable table = LocalizationStringTable.Instance;
        string format = table.HasKey(key) ? table.GetString(key) : key;
        return string.Format(format, file);
    }

    // Leaves the race for the menu through the session's quit, then shows text there.
    public static void LeaveRace(string text)
    {
        // A race level played on its own has no menu to go back to; the
        // loader's error has said what is missing.
        if (!SingletonBehaviour<RaceSession>.Exists || !CoroutineScheduler.Exists ||
            !Application.CanStreamedLevelBeLoaded(Loader.MenuSceneName))
        {
            Debug.Log("RaceMenuNotice: no race session to leave; the race stays where it is");
            return;
        }
        Pending = text;
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        session.StartCoroutine(session.QuitToMenu(null));
        CoroutineScheduler.Instance.StartCoroutine(ShowOnMenu());
    }

    static IEnumerator ShowOnMenu()
    {
        while (Application.loadedLevelName != Loader.MenuSceneName || !PopupManager.Exists)
            yield return null;
        // The menu's first frame sets its screens up before the message covers them.
        yield return null;
        string text = Pending;
        Pending = null;
        if (text != null)
            ScreenPopups.Open(ScreenPopups.Message(text));
    }
}
