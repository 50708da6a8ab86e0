using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The tracker's handlers of play: what each game event stores and
    // announces.
    [TestFixture]
    public class ProgressPlayHandlerTests : MissionTest
    {
        const string Table = "{ 'statistics': [ 'ProgressStep', 'collectibles_collected', 'kind_pickups', 'racing_pickups', " +
                             "'state_b_pickups', 'section_entries', 'marked', 'races_started', 'time_since_collectible', " +
                             "'ScoreAdded', 'racer_event_a', 'shared_count_c', 'RaceCharacterEvent', 'race_character_clean', " +
                             "'variants_unlocked', 'counted_event_total', 'shared_count_d', 'total_race_time' ] }";

        readonly List<string> announced = new List<string>();
        RaceSession session;
        GameObject player;

        [SetUp]
        public void Begin()
        {
            Load(Table);
            Assert.IsTrue(tracker.IsLoaded);
            announced.Clear();
            EventBus.AddListener(MissionEvents.StatChanged, this,
                                 p => announced.Add(p.Get<string>(0) + ":" + p.Get<float>(1) + ":" + p.Get<string>(2)));
            session = RaceSessionTests.MakeSession();
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player").gameObject;
            RaceSession.PlayerObject = player;
            SaveManager.Data.selectedItemIds[0] = "rider_a";
        }

        [Test]
        public void AProgressStepMovesThePlayersTotalBothWays()
        {
            SaveManager.Data.selectionName = "flow";
            EventBus.Broadcast(ProgressEvents.ProgressStep, player, 50f);
            EventBus.Broadcast(ProgressEvents.ProgressStep, player, -50f);
            EventBus.Broadcast(ProgressEvents.ProgressStep, player, -50f);
            Assert.AreEqual(-50f, SaveManager.GetStat(ProgressEvents.ProgressStep));
            CollectionAssert.AreEqual(new[] { "ProgressStep:50:flow", "ProgressStep:50:", "ProgressStep:-50:flow", "ProgressStep:-50:",
                                              "ProgressStep:-50:flow", "ProgressStep:-50:" }, announced);
        }

        [Test]
        public void CollectiblesCountForThePlayerAndAreAnnouncedForEveryRacer()
        {
            GameObject other = RaceFixture.MakeRacer(RacerTags.OpponentTag, "other").gameObject;
            EventBus.Broadcast(ProgressEvents.CollectiblePickedUp, other, new CollectiblePickup(2f, false), 4);
            Assert.AreEqual(0f, SaveManager.GetStat(PlayerProgressTracker.CollectiblesCollected), "nothing stored for another racer");
            CollectionAssert.AreEqual(new[] { "collectibles_collected:2:rider_a" }, announced);

            announced.Clear();
            EventBus.Broadcast(ProgressEvents.CollectiblePickedUp, player, new CollectiblePickup(3f, true), 4);
            Assert.AreEqual(6f, SaveManager.GetStat(PlayerProgressTracker.CollectiblesCollected), "unqualified and numbered");
            Assert.AreEqual(3f, SaveManager.GetStat("kind_pickups"));
            CollectionAssert.AreEqual(new[] { "collectibles_collected:3:", "collectibles_collected:3:place_4",
                                              "collectibles_collected:3:rider_a", "kind_pickups:3:pickup", "kind_pickups:3:" },
                                      announced);
        }

        [Test]
        public void APickupWithoutASelectedItemIsLoggedAndCountsNothing()
        {
            SaveManager.Data.selectedItemIds[0] = null;
            LogProbe.LogStart();
            Assert.DoesNotThrow(() => EventBus.Broadcast(ProgressEvents.CollectiblePickedUp, player, new CollectiblePickup(3f, true), 4));
            Assert.AreEqual(1, LogProbe.LogEntryCount(), "one warning");
            StringAssert.Contains("without a current selection", LogProbe.LogEntryMessage(0));
            Assert.AreEqual(0f, SaveManager.GetStat(PlayerProgressTracker.CollectiblesCollected));
            CollectionAssert.IsEmpty(announced);
        }

        [Test]
        public void ASectionCountsFromItsEntryToItsExitOnly()
        {
            session.totalTime = 5f;
            EventBus.Broadcast(ProgressEvents.SectionLeft, player, PlayerProgressTracker.MarkedName);
            CollectionAssert.IsEmpty(announced, "an exit without an entry");

            EventBus.Broadcast(ProgressEvents.SectionEntered, player, "plain_section");
            CollectionAssert.IsEmpty(announced, "an unmarked section");

            EventBus.Broadcast(ProgressEvents.SectionEntered, player, PlayerProgressTracker.MarkedName);
            session.totalTime = 9f;
            EventBus.Broadcast(ProgressEvents.SectionLeft, player, PlayerProgressTracker.MarkedName);
            EventBus.Broadcast(ProgressEvents.SectionLeft, player, PlayerProgressTracker.MarkedName);
            Assert.AreEqual(1f, SaveManager.GetStat(PlayerProgressTracker.SectionEntries));
            Assert.AreEqual(4f, SaveManager.GetStat(PlayerProgressTracker.MarkQualifier), "seconds inside, once");
            CollectionAssert.AreEqual(new[] { "section_entries:1:marked", "section_entries:1:", "marked:4:", "section_clean_runs:1:" },
                                      announced);
        }

        [Test]
        public void TheRaceStartResetsTheRaceValuesAndTheManagerResetDoesNot()
        {
            tracker.raceFlag = true;
            tracker.lastRaceValue = 7f;
            EventBus.Broadcast(ProgressEvents.ManagerReset);
            Assert.IsTrue(tracker.raceFlag);
            Assert.AreEqual(7f, tracker.lastRaceValue);

            SaveManager.SetStat(PlayerProgressTracker.TimeSinceCollectible, 3f);
            EventBus.Broadcast(RaceSession.RaceStarted, 0, "mode_text", 1);
            Assert.IsFalse(tracker.raceFlag);
            Assert.AreEqual(0f, tracker.lastRaceValue);
            Assert.AreEqual(1f, SaveManager.GetStat(PlayerProgressTracker.RacesStarted));
            Assert.AreEqual(0f, SaveManager.GetStat(PlayerProgressTracker.TimeSinceCollectible));
            CollectionAssert.AreEqual(new[] { "race_starts_qualified:1:mode_text", "race_starts_qualified:1:", "races_started:1:" },
                                      announced);
        }

        [Test]
        public void ScoreIsAnnouncedOnceUnqualifiedAndOnceMoreWhileTheRaceFlagIsSet()
        {
            EventBus.Broadcast(ScoreKeeper.ScoreEvent, 10f, 0f);
            EventBus.Broadcast(ProgressEvents.RaceFlagSet);
            EventBus.Broadcast(ScoreKeeper.ScoreEvent, 5f, 0f);
            Assert.AreEqual(15f, SaveManager.GetStat(ScoreKeeper.ScoreEvent));
            CollectionAssert.AreEqual(new[] { "ScoreAdded:10:", "ScoreAdded:5:", "ScoreAdded:5:Flagged" },
                                      announced.FindAll(a => a.StartsWith("ScoreAdded")));
        }

        [Test]
        public void AMissionTriggerThePlayerRidesThroughIsCountedWithItsItemAndWithout()
        {
            var trigger = RaceFixture.Make("gate").AddComponent<MissionTrigger>();
            trigger.missionItemId = "ridge_gate";
            GameObject other = RaceFixture.MakeRacer(RacerTags.OpponentTag, "other").gameObject;
            trigger.OnTriggerEnter(other.AddComponent<BoxCollider>());
            trigger.OnTriggerEnter(player.AddComponent<BoxCollider>());
            CollectionAssert.AreEqual(new[] { "mission_trigger:1:ridge_gate", "mission_trigger:1:" }, announced);
        }

        // event, arguments, what is stored under which key, what is announced
        static readonly object[] CountCases =
        {
            new object[] { ProgressEvents.RacerEventA, new object[] { "player" }, "racer_event_a", 1f, new[] { "racer_event_a:1:" } },
            new object[] { ProgressEvents.RacerEventA, new object[] { "other" }, "racer_event_a", 0f, new string[0] },
            new object[] { ProgressEvents.GlobalEventB, new object[0], "shared_count_c", 1f, new[] { "shared_count_c:1:" } },
            new object[] { ProgressEvents.RaceCharacter, new object[] { 0, "rider_b" }, "RaceCharacterEvent", 1f,
                           new[] { "RaceCharacterEvent:1:rider_b", "RaceCharacterEvent:1:", "race_character_clean:1:" } },
            new object[] { ProgressEvents.ItemVariantUnlocked, new object[] { "v2" }, "variants_unlocked", 1f,
                           new[] { "variants_unlocked:1:", "variants_unlocked:1:v2" } },
            new object[] { ProgressEvents.CountedEvent, new object[] { "q" }, "shared_count_d", 1f,
                           new[] { "counted_event_total:1:q", "counted_event_total:1:" } },
            new object[] { ProgressEvents.NamedEventB, new object[] { 0, "n" }, null, 0f, new[] { "NamedEventB:1:n" } },
            new object[] { ProgressEvents.PickupEventB, new object[] { "player" }, null, 0f, new string[0] },
            new object[] { ProgressEvents.ContactCueA, new object[] { "player" }, null, 0f, new[] { "contact_cue_a:1:" } },
            new object[] { ProgressEvents.ContactCueA, new object[] { "other" }, null, 0f, new[] { "contact_cue_a:1:" } },
        };

        public static IEnumerable<object[]> Cases
        {
            get { return System.Linq.Enumerable.Cast<object[]>(CountCases); }
        }

        [TestCaseSource(nameof(Cases))]
        public void EachEventCountsItsStatistic(string name, object[] arguments, string key, float stored, string[] expected)
        {
            GameObject other = RaceFixture.MakeRacer(RacerTags.OpponentTag, "other").gameObject;
            var resolved = new object[arguments.Length];
            for (int i = 0; i < arguments.Length; ++i)
            {
                var text = arguments[i] as string;
                resolved[i] = text == "player" ? player : text == "other" ? (object)other : arguments[i];
            }
            EventBus.Broadcast(name, resolved);
            if (key != null)
                Assert.AreEqual(stored, SaveManager.GetStat(key), name);
            CollectionAssert.AreEqual(expected, announced, name);
        }
    }
}
