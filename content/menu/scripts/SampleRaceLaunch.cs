using System.Collections;
using OrvexEngine;

namespace Sample
{
    // The race set-up the menu's launch panel asks for: the race level the
    // launch names (the map's races), or the sample race, each built beside
    // the menu, once the game has read the track's bundle.
    public sealed class SampleRaceLaunch : IRaceLaunchServices
    {
        public const string RaceLevelName = "SampleRace";

        public int LaunchMode { get; set; }

        public void LaunchSpecial()
        {
            StartSelectedContentRace();
        }

        public void StartSelectedContentRace()
        {
            LevelLoader.Instance.StartCoroutine(CheckAndLoad(LaunchMode));
        }

        public PopupDescriptor LockedItemRequest(string itemId)
        {
            return ScreenPopups.Message(SampleTexts.Get("riders_locked"));
        }

        static IEnumerator CheckAndLoad(int mode)
        {
            bool readable = false;
            IEnumerator read = TrackBundleCheck.Read(ok => readable = ok);
            while (read.MoveNext())
                yield return read.Current;
            if (!readable)
                yield break;
            string level = string.IsNullOrEmpty(RaceLaunchServices.LevelName) ? RaceLevelName : RaceLaunchServices.LevelName;
            Debug.Log(SampleBoot.Prefix + " race starts: " + level);
            // The race's mode is the one the launch asked for.
            RaceSession.raceMode = mode;
            yield return LevelLoader.Instance.LoadLevel(level, true, true);
            Debug.Log(SampleBoot.Prefix + " level " + Application.loadedLevelName + " loaded");
        }
    }
}
