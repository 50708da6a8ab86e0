using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RosterTests : RaceTest
    {
        SelectionController roster;
        TestAssetLoader loader;

        [SetUp]
        public void Begin()
        {
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            loader = new TestAssetLoader();
            GameObject prefab = RaceFixture.Make("prefab");
            prefab.AddComponent<TestLaneFollower>();
            prefab.AddComponent<RacerLoadout>();
            prefab.SetActive(false);
            loader.prefab = prefab;
            RaceServices.Loader = loader;
            roster = RaceFixture.Make("roster").AddComponent<SelectionController>();
        }

        [TearDown]
        public void End()
        {
            foreach (RacerSlot slot in roster.Slots)
                RaceFixture.created.Add(slot.racer);
        }

        static List<RacerLoadRequest> Requests(int count)
        {
            var requests = new List<RacerLoadRequest>();
            for (int i = 0; i < count; ++i)
                requests.Add(new RacerLoadRequest { itemId = "rider" + i, isRacer = true, statsIndex = i });
            return requests;
        }

        [TestCase(8, 0, 6)]
        [TestCase(8, 2, 4)]
        [TestCase(3, 0, 3)]
        [TestCase(8, 7, 0)]
        public void OnlyRequestIndicesBelowSixAreExamined(int count, int start, int made)
        {
            roster.SetupRacers(Requests(count), start);
            Assert.AreEqual(made, roster.RacerCount);
            Assert.AreEqual(made, roster.RequestCount);
            for (int i = 0; i < made; ++i)
            {
                GameObject racer = roster.GetRacerAt(i);
                Assert.AreEqual(SelectionController.RacerNamePrefix + "rider" + (start + i), racer.name);
                Assert.AreEqual(RacerTags.OpponentTag, racer.tag);
                Assert.IsFalse(racer.activeSelf);
                Assert.AreEqual(start + i, roster.GetEntryFor(racer).statsIndex);
                Assert.AreSame(racer.GetComponent<TestLaneFollower>(), roster.GetFollowerFor(racer));
            }
            Assert.AreEqual(made, roster.LoadedCount);
            Assert.IsNull(roster.GetRacerAt(6));
        }

        static string Riders(string names)
        {
            var list = new List<string>();
            foreach (string name in names.Split(' '))
                list.Add("\"" + name + "\": {}");
            return string.Join(", ", list.ToArray());
        }

        // the player's rider, the race setup's riders, the riders known, the
        // alternatives of the player's group (none when empty): the riders
        // the computers race, on the setup's stats and boards
        [TestCase("rider_b", "rider_a rider_b rider_c", "rider_a rider_b rider_c rider_d", "", "rider_a rider_d rider_c")]
        [TestCase("rider_a", "rider_a rider_b", "rider_a rider_b rider_c rider_d", "rider_d rider_a", "rider_d rider_b")]
        [TestCase("rider_a", "rider_a rider_b rider_c", "rider_a rider_b rider_c", "", "rider_b rider_b rider_c")]
        [TestCase("rider_a", "rider_a rider_b rider_c", "rider_a rider_b rider_c", "rider_a rider_c", "rider_c rider_b rider_c")]
        [TestCase("rider_q", "rider_a rider_b", "rider_a rider_b", "", "rider_a rider_b")]
        public void ARaceSetupsRecordOfThePlayersRiderIsRacedByAnother(string player, string setup, string known, string group,
                                                                         string raced)
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, "{\"tables\": [{" + Riders(known) + "}]}");
            GameDataTables.Reset();
            var records = new List<string>();
            string[] ids = setup.Split(' ');
            for (int i = 0; i < ids.Length; ++i)
                records.Add("{\"item\": \"" + ids[i] + "\", \"extra\": \"board_" + i + "\", \"amount\": " + i + "}");
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey,
                                      "{\"entries\": {\"classic\": {\"primary\": [" + string.Join(", ", records.ToArray()) + "]}}}");
            NamedAssetTable.Instance.LoadNow();
            if (group.Length > 0)
            {
                var track = new TrackObject { id = "group" };
                track.itemIds.AddRange(group.Split(' '));
                TrackObject.Register(track.id, track);
            }
            SaveManager.Data.SetSelectedItemId(0, player);
            for (int i = 0; i < ids.Length; ++i)
                RacerSpawner.ReturnToPool(RaceFixture.Make("pooled " + i));
            try
            {
                roster.Refresh(ids.Length);
                var riders = new List<string>();
                for (int i = 0; i < ids.Length; ++i)
                {
                    RacerLoadRequest request = roster.GetEntryFor(roster.GetRacerAt(i));
                    riders.Add(request.itemId);
                    Assert.AreEqual(i, request.statsIndex, "the setup's stats of slot " + i);
                    Assert.AreEqual("board_" + i, request.texts[0], "the setup's board of slot " + i);
                }
                Assert.AreEqual(raced, string.Join(" ", riders.ToArray()));
                Assert.AreEqual(0, LogProbe.LogEntryCount());
            }
            finally
            {
                RacerSpawner.Clear(RacerTags.OpponentTag);
                TrackObject.Clear();
                AssetSetLoader.preparedRecords.Clear();
            }
        }

        [Test]
        public void ARequestThatIsNoRacerIsSkipped()
        {
            List<RacerLoadRequest> requests = Requests(3);
            requests[1].isRacer = false;
            roster.SetupRacers(requests, 0);
            Assert.AreEqual(2, roster.RacerCount);
            Assert.AreEqual("Racer_rider2", roster.GetRacerAt(1).name);
        }

        [Test]
        public void AnOccupiedSlotLogsAnErrorAndGetsNoNewRacer()
        {
            SelectionController.activeCount = 1;
            roster.SetupRacers(Requests(2), 0);
            GameObject second = roster.GetRacerAt(1);
            roster.SetupRacers(Requests(2), 0);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "still holds a racer"));
            Assert.AreSame(second, roster.GetRacerAt(1));
            Assert.AreEqual(2, roster.RequestCount);
        }

        [Test]
        public void WithoutAnyPrefabTheSlotStaysEmptyWithAnError()
        {
            loader.prefab = null;
            roster.SetupRacers(Requests(1), 0);
            Assert.AreEqual(0, roster.RacerCount);
            Assert.IsNull(roster.GetRacerAt(0));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no racer prefab for rider0"));
        }

        [Test]
        public void WithoutABundlePrefabTheDefaultResourceIsUsed()
        {
            string path = SelectionController.DefaultRacerPath;
            SelectionController.DefaultRacerPath = "cars/red";
            try
            {
                loader.prefab = null;
                roster.SetupRacers(Requests(1), 0);
                Assert.AreEqual(1, roster.RacerCount);
                Assert.AreEqual("Racer_rider0", roster.GetRacerAt(0).name);
                Assert.AreEqual(RacerTags.OpponentTag, roster.GetRacerAt(0).transform.GetChild(0).tag);
                Assert.AreEqual(0, LogProbe.LogEntryCount());
            }
            finally
            {
                SelectionController.DefaultRacerPath = path;
            }
        }

        [Test]
        public void SettingsGoToEachRacersDriverAndARacerWithoutOneIsNamedInAnError()
        {
            loader.prefab.AddComponent<RacerController>();
            loader.prefab.AddComponent<TestDriver>();
            GameObject bare = RaceFixture.Make("bare");
            roster.SetEntries(new List<RacerSettingsEntry>
            {
                new RacerSettingsEntry { id = "a", value = 1.5f, first = 1f, second = 2f, third = 3f },
                new RacerSettingsEntry { id = "b", value = 2f },
            });
            roster.SetupRacers(Requests(2), 0);
            roster.Slots[1].racer = bare;
            roster.ApplyRacerSettings();
            var driver = roster.GetRacerAt(0).GetComponent<TestDriver>();
            Assert.AreEqual(1.5f, driver.speedBias);
            Assert.AreEqual(3f, driver.profile.third);
            Assert.AreSame(driver, roster.GetRacerAt(0).GetComponent<RacerController>().inputSource);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "bare has no driver"));
        }

        [Test]
        public void ASpareRacerIsUsedBeforeANewOne()
        {
            GameObject spare = RaceFixture.Make("spare");
            RaceServices.SpareRacers.Add(spare);
            roster.SetupRacers(Requests(2), 0);
            Assert.AreSame(spare, roster.GetRacerAt(0));
            Assert.AreEqual("Racer_rider0", spare.name);
            Assert.AreEqual(0, RaceServices.SpareRacers.Count);
        }

        [Test]
        public void SettingsEntriesSetTheActiveCountAndEmptyIdsCountAsNone()
        {
            roster.SetEntries(new List<RacerSettingsEntry> { new RacerSettingsEntry { id = "" }, new RacerSettingsEntry(), null });
            Assert.AreEqual(2, SelectionController.activeCount);
            roster.SetEntries(new List<RacerSettingsEntry>
                { new RacerSettingsEntry { id = "a" }, new RacerSettingsEntry { id = "b" }, new RacerSettingsEntry { id = "c" } });
            Assert.AreEqual(3, SelectionController.activeCount);
        }

        [Test]
        public void FindingAnUnknownNameGivesSlotZerosRacer()
        {
            Assert.IsNull(roster.FindRacerByName("nobody"));
            roster.SetupRacers(Requests(2), 0);
            Assert.AreSame(roster.GetRacerAt(1), roster.FindRacerByName("Racer_rider1"));
            Assert.AreSame(roster.GetRacerAt(0), roster.FindRacerByName("nobody"));
        }

        [Test]
        public void StatsComeFromTheAssetTableByTheRequestsIndex()
        {
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey, @"{""stats"": [{""baseValue"": 1}, {""baseValue"": 2}]}");
            NamedAssetTable.Instance.LoadNow();
            roster.SetupRacers(Requests(3), 0);
            Assert.AreEqual(2f, roster.GetStatsFor(roster.GetRacerAt(1)).baseValue);
            Assert.IsNull(roster.GetStatsFor(roster.GetRacerAt(2)));
            Assert.IsNull(roster.GetStatsFor(RaceFixture.Make("stranger")));
        }

        [Test]
        public void ASelectionChangeDestroysTheRacersAndPreparesTheAssets()
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, @"{""classic"": {""level"": ""Level""}}");
            roster.SetupRacers(Requests(2), 0);
            GameObject first = roster.GetRacerAt(0);
            SaveManager.Data.SetSelectedItemId(0, "rider_b");
            EventBus.Broadcast(SelectionController.FirstSelectionEvent);
            Assert.AreEqual(1, loader.prepared);
            Frames.Run(1);
            Assert.IsTrue(first == null);
            Assert.IsNull(roster.GetRacerAt(0));
            EventBus.Broadcast(SelectionController.SecondSelectionEvent);
            Assert.AreEqual(1, loader.prepared);
            loader.loadedLevel = "other";
            EventBus.Broadcast(SelectionController.SecondSelectionEvent);
            Assert.AreEqual(2, loader.prepared);
        }

        [Test]
        public void ARiderChangeOnceTheRaceHasBegunKeepsTheRacersOnTheRoad()
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, @"{""classic"": {""level"": ""Level""}}");
            RaceSession session = RaceFixture.Make("session").AddComponent<RaceSession>();
            roster.SetupRacers(Requests(2), 0);
            GameObject first = roster.GetRacerAt(0);
            session.raceBegun = true;
            SaveManager.Data.SetSelectedItemId(0, "rider_b");
            EventBus.Broadcast(ItemChoicePopup.SelectionChangedEvent, "rider_b", "default");
            Frames.Run(1);
            Assert.AreEqual(0, loader.prepared);
            Assert.IsTrue(first != null);
            Assert.AreSame(first, roster.GetRacerAt(0));
            Assert.AreEqual(0, FoundationFixture.Logged(0, "no racer prefab"));
        }
    }
}
