using System.Collections;
using System.IO;
using OrvexEngine;

namespace Sample
{
    // The race set-up the menu's launch panel asks for: the race level the
    // launch names (the map's races), or the sample race, each built beside
    // the menu. The track's bundle is read
    // before the level is left, so a missing or damaged one is named in the
    // log and in a message over the menu, which stays.
    public sealed class SampleRaceLaunch : IRaceLaunchServices
    {
        public const string RaceLevelName = "SampleRace";
        public const string TrackBundleFile = "race.bundle";
        public const string MissingKey = "content_missing";
        public const string DamagedKey = "content_damaged";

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

        public static string TrackBundlePath
        {
            get { return Path.Combine(Path.Combine(Application.dataPath, "Raw"), TrackBundleFile); }
        }

        static IEnumerator CheckAndLoad(int mode)
        {
            string path = TrackBundlePath;
            if (!File.Exists(path))
            {
                Refuse(MissingKey, path);
                yield break;
            }
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(File.ReadAllBytes(path));
            while (!request.isDone)
                yield return null;
            if (request.assetBundle == null)
            {
                Refuse(DamagedKey, path);
                yield break;
            }
            // The race streams the bundle itself.
            request.assetBundle.Unload(true);
            string level = string.IsNullOrEmpty(RaceLaunchServices.LevelName) ? RaceLevelName : RaceLaunchServices.LevelName;
            Debug.Log(SampleBoot.Prefix + " race starts: " + level);
            // The race's mode is the one the launch asked for.
            RaceSession.raceMode = mode;
            yield return LevelLoader.Instance.LoadLevel(level, true, true);
            Debug.Log(SampleBoot.Prefix + " level " + Application.loadedLevelName + " loaded");
        }

        // The log names the whole path; the message the file in the data folder.
        static void Refuse(string key, string path)
        {
            Debug.LogError(SampleBoot.Prefix + " " + SampleTexts.Format(key, path) + "; the race does not start");
            ScreenPopups.Open(ScreenPopups.Message(SampleTexts.Format(key, "Raw/" + TrackBundleFile)));
        }
    }
}
