using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Which missions the race session enters once the general mission
    // manager has started: the catalogue race's group first, then the day's
    // slots where the table has them, then the level's own group; running
    // missions are kept, and a level naming no group starts none.
    [TestFixture]
    public class RaceSessionMissionTests : MissionTest
    {
        const string Groups = @"
            'statistics': [ 'coins' ],
            'groups': [
                { 'id': 'own', 'kind': 'Story', 'missions': [ { 'id': 'own_1', 'stat': 'coins', 'target': 1 } ] },
                { 'id': 'map', 'kind': 'Story', 'missions': [ { 'id': 'map_1', 'stat': 'coins', 'target': 2 } ] } ]";
        const string Daily = @",
            'daily_slots': { '1': [ { 'id': 'd1', 'stat': 'coins' } ], '2': [ { 'id': 'd2', 'stat': 'coins' } ],
                             '3': [ { 'id': 'd3', 'stat': 'coins' } ] }";

        EventLog started;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            started = new EventLog(RaceSession.MissionsStartedEvent);
        }

        [TearDown]
        public void End()
        {
            ContentCatalog.ResetInstance();
            RaceState.Reset();
        }

        // A catalogue race whose entry names the group "map", picked on the
        // map: the save keeps it as the map's current pick; the race entered
        // from the map plays it, a later race from the menu plays none.
        static void PickOnTheMap(bool entered)
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "a" } },
                CatalogFixture.Def("race_map", "a", "mission", "map")), false);
            SaveManager.Data.SetCurrentContentId("race_map");
            RaceState.currentContentId = entered ? "race_map" : string.Empty;
        }

        const string FromTheMap = "map";
        const string FromTheMenuAfterTheMap = "menu after map";

        // The HUD's mission bar: the missions it finds as it wakes.
        public sealed class MissionsSeenOnWake : MonoBehaviour
        {
            public string seen;

            public void Awake()
            {
                seen = string.Join(" ", GeneralMissionManager.Instance.ActiveMissionIds.ToArray());
            }
        }

        MissionsSeenOnWake bar;

        string Run(bool daily, string entered, string levelGroup, string running)
        {
            Load("{" + Groups + (daily ? Daily : "") + "}");
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            if (entered != null)
                PickOnTheMap(entered == FromTheMap);
            GeneralMissionManager manager = Manager<GeneralMissionManager>();
            if (running == "daily")
                manager.FillSlots();
            else if (running != null)
                manager.StartGroup(running, "rider_a");
            GameObject barObject = objects.Make("mission bar");
            barObject.SetActive(false);
            bar = barObject.AddComponent<MissionsSeenOnWake>();
            var session = objects.Make("session").AddComponent<RaceSession>();
            session.missionGroup = levelGroup;
            session.missionBar = barObject;
            Frames.Run(2);
            return string.Join(" ", manager.ActiveMissionIds.ToArray());
        }

        [TestCase(false, FromTheMap, "own", null, "map_1", "group", TestName = "FromTheMapTheCataloguesGroup")]
        [TestCase(true, FromTheMap, "own", null, "map_1", "group", TestName = "FromTheMapTheCataloguesGroupBeforeTheDaysSlots")]
        [TestCase(true, null, "own", null, "d1 d2 d3", "daily", TestName = "WithDailySlotsTheDaysMissions")]
        [TestCase(true, FromTheMenuAfterTheMap, "own", null, "d1 d2 d3", "daily", TestName = "FromTheMenuAfterTheMapTheDaysMissions")]
        [TestCase(false, null, "own", null, "own_1", "group", TestName = "OtherwiseTheLevelsOwnGroup")]
        [TestCase(false, FromTheMenuAfterTheMap, "own", null, "own_1", "group", TestName = "FromTheMenuAfterTheMapTheLevelsOwnGroup")]
        [TestCase(true, null, "own", "map", "map_1", "kept", TestName = "RunningMissionsAreKept")]
        [TestCase(true, null, "own", "daily", "d1 d2 d3", "kept", TestName = "TheDaysRunningMissionsAreKeptOffTheMap")]
        [TestCase(true, FromTheMap, "own", "daily", "map_1", "group", TestName = "FromTheMapTheCataloguesGroupBeforeTheDaysRunningMissions")]
        public void TheSessionEntersTheRacesMissions(bool daily, string entered, string levelGroup, string running,
                                                     string active, string kind)
        {
            Assert.AreEqual(active, Run(daily, entered, levelGroup, running));
            Assert.AreEqual(1, started.Count(RaceSession.MissionsStartedEvent));
            Assert.AreEqual(kind, started.Of(RaceSession.MissionsStartedEvent)[0].Get<string>(0));
            Assert.IsTrue(bar.gameObject.activeSelf, "the mission bar wakes once the missions are in");
            Assert.AreEqual(active, bar.seen);
        }

        [Test]
        public void ALevelNamingNoGroupStartsNone()
        {
            Assert.AreEqual("", Run(true, FromTheMap, "", null));
            Assert.AreEqual(0, started.Count(RaceSession.MissionsStartedEvent));
            Assert.IsFalse(bar.gameObject.activeSelf, "no missions, no mission bar");
        }
    }
}
