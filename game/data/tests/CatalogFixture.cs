using System.Collections.Generic;
using System.Text;
using Newtonsoft.Json;

namespace Game.Tests
{
    // Catalogue texts for tests and stand-ins for the missions and the roster.
    public static class CatalogFixture
    {
        public static void Reset()
        {
            FoundationFixture.Reset();
            ContentCatalog.ResetInstance();
            ContentCatalogServices.Reset();
            // The slots the catalogue's start-up fills.
            FoundationServices.ContentCatalog = null;
            PopupServices.Content = null;
            MissionServices.Content = null;
        }

        // A text with the groups (id, next) and the definitions listed under "main".
        public static string Text(string[][] groups, params object[] definitions)
        {
            var groupList = new List<object>();
            foreach (string[] g in groups)
                groupList.Add(new Dictionary<string, string> { { "id", g[0] }, { "next", g.Length > 1 ? g[1] : "" }, { "tag", g.Length > 2 ? g[2] : "" } });
            return JsonConvert.SerializeObject(new Dictionary<string, object> {
                { "group", groupList },
                { "definitions", new Dictionary<string, object> { { "main", definitions } } },
            });
        }

        public static Dictionary<string, object> Def(string id, string group, params object[] members)
        {
            var d = new Dictionary<string, object> { { "id", id }, { "group", group }, { "type", "standard" } };
            for (int i = 0; i + 1 < members.Length; i += 2)
                d[(string)members[i]] = members[i + 1];
            return d;
        }
    }

    public sealed class TestCatalogMissions : ICatalogMissions
    {
        public readonly List<CatalogMission> missions = new List<CatalogMission>();
        public readonly List<string> completedObjectives = new List<string>();
        public readonly List<string> notified = new List<string>();

        public CatalogMission Add(string id, params object[] objectives)
        {
            var mission = new CatalogMission { Id = id };
            for (int i = 0; i + 1 < objectives.Length; i += 2)
                mission.Objectives.Add(new CatalogObjective { Id = (string)objectives[i], RewardPoints = (int)objectives[i + 1] });
            missions.Add(mission);
            return mission;
        }

        public CatalogMission FindMissionOfObjective(string objectiveId)
        {
            return missions.Find(m => m.Objectives.Exists(o => o.Id == objectiveId));
        }

        public CatalogMission FindMission(string missionId)
        {
            return missions.Find(m => m.Id == missionId);
        }

        public bool IsObjectiveCompleted(string objectiveId)
        {
            return completedObjectives.Contains(objectiveId);
        }

        public void NotifyDefinitionCompleted(string definitionId)
        {
            notified.Add(definitionId);
        }
    }

    // One roster table of entries with their unlock, ownership, price and
    // per-level values of stat 0 ("speed").
    public sealed class TestCatalogRoster : ICatalogRoster
    {
        public sealed class Entry
        {
            public string id;
            public bool unlocked, owned;
            public int price, savedLevel;
            public int[] speed = new int[0];
        }

        public readonly List<Entry> entries = new List<Entry>();
        public string selected = "selected";

        public TestCatalogRoster Add(string id, bool unlocked, bool owned, int price, int savedLevel, params int[] speed)
        {
            entries.Add(new Entry { id = id, unlocked = unlocked, owned = owned, price = price, savedLevel = savedLevel, speed = speed });
            return this;
        }

        Entry Find(string id)
        {
            return entries.Find(e => e.id == id);
        }

        public IList<string> EntryIds(int table)
        {
            return entries.ConvertAll(e => e.id);
        }

        public bool IsUnlocked(int table, string id) { return Find(id).unlocked; }
        public bool IsOwned(int table, string id) { return Find(id).owned; }
        public int Price(int table, string id) { return Find(id).price; }
        public int SavedLevel(int table, string id) { return Find(id).savedLevel; }
        public int LastLevelIndex(int table, string id) { return System.Math.Max(0, Find(id).speed.Length - 1); }
        public string SelectedId(int table) { return selected + table; }

        public bool TryParseStat(string name, out int stat)
        {
            stat = 0;
            return name == "speed";
        }

        public int StatAtLevel(int table, string id, int stat, int level)
        {
            int[] values = Find(id).speed;
            return level >= 0 && level < values.Length ? values[level] : 0;
        }
    }
}
