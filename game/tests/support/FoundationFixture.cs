using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The foundation in a known state for each test: an empty preferences
    // store and event bus, fresh save records, the configuration and cloud
    // store stand-ins with save scheme 1.
    public static class FoundationFixture
    {
        public const int MaskConfig = 0x1234;

        public static TestGameConfig Config;
        public static TestCloudKeyValueStore Cloud;

        public static void Reset()
        {
            DevicePreferences.ResetForTests();
            PlayerPrefs.DeleteAll();
            EventBus.Clear();
            Config = new TestGameConfig();
            Config.values[SavedValueScrambler.SchemeConfigKey] = 1;
            Config.values[SavedValueScrambler.MaskConfigKey] = MaskConfig;
            Cloud = new TestCloudKeyValueStore();
            FoundationServices.Config = Config;
            FoundationServices.CloudKeyValue = Cloud;
            FoundationServices.CloudTexts = null;
            FoundationServices.SocialLogin = null;
            FoundationServices.ConflictPopup = null;
            FoundationServices.Ranks = null;
            FoundationServices.DataTables = null;
            FoundationServices.RaceSession = null;
            FoundationServices.NetworkCheck = null;
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Options = new OptionsRecord();
            GameClock.Now = () => System.DateTime.Now;
        }

        // Runs a routine on the kept coroutine host until it has finished.
        public static bool RunToEnd(IEnumerator routine)
        {
            bool finished = false;
            PersistentCoroutineHost.Get().StartCoroutine(Track(routine, () => finished = true));
            return Frames.RunUntil(() => finished);
        }

        static IEnumerator Track(IEnumerator routine, System.Action done)
        {
            yield return PersistentCoroutineHost.Get().StartCoroutine(routine);
            done();
        }

        // The number of log entries of a type (0 error, 2 warning, 3 log) holding the text.
        public static int Logged(int type, string part)
        {
            int found = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == type && LogProbe.LogEntryMessage(i).Contains(part))
                    ++found;
            return found;
        }
    }

    // Data tables for tests: per table, identifiers and whether each is granted by default.
    public sealed class TestDataTables : IGameDataTables
    {
        public readonly Dictionary<int, Dictionary<string, bool>> tables = new Dictionary<int, Dictionary<string, bool>>();

        public TestDataTables Add(int table, string id, bool grantedByDefault)
        {
            if (!tables.ContainsKey(table))
                tables[table] = new Dictionary<string, bool>();
            tables[table][id] = grantedByDefault;
            return this;
        }

        public IList<string> GetTableEntries(int table)
        {
            return tables.ContainsKey(table) ? new List<string>(tables[table].Keys) : new List<string>();
        }

        public string TryGetEntryId(int table, string id)
        {
            return id != null && tables.ContainsKey(table) && tables[table].ContainsKey(id) ? id : null;
        }

        public bool IsGrantedByDefault(int table, string id)
        {
            return tables.ContainsKey(table) && tables[table].ContainsKey(id) && tables[table][id];
        }

        public float GetActiveStatValue(int stat)
        {
            return 0f;
        }
    }
}
