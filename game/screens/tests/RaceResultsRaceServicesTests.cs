using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The results screen's values and actions answered by the race that
    // ended: the session, its score keeper, the race's coins, the saved best
    // and the timed offers.
    [TestFixture]
    public class RaceResultsRaceServicesTests : RaceTest
    {
        static readonly Action<string, string[], bool, bool> DefaultLoadLevel = RaceSession.LoadLevel;

        RaceResultsRaceServices race = new RaceResultsRaceServices();
        readonly List<string> loads = new List<string>();
        Action<BlendWeights> previousSkinQuality;
        int savedBest;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            previousSkinQuality = AssetBundleLoader.SetSkinQuality;
            AssetBundleLoader.SetSkinQuality = weights => { };
            loads.Clear();
            RaceSession.LoadLevel = (level, extras, cover, uncover) => loads.Add(level);
            savedBest = 500;
            SavedHighScore.Get = () => savedBest;
            SavedHighScore.Set = value => savedBest = value;
            AssetSetLoader.runCount = 4;
            race = new RaceResultsRaceServices();
            RaceResultsServices.Current = race;
        }

        [TearDown]
        public void End()
        {
            RaceSession.LoadLevel = DefaultLoadLevel;
            AssetBundleLoader.SetSkinQuality = previousSkinQuality;
            SavedHighScore.ResetToDefaults();
            Tutorial.Current = null;
            AssetSetLoader.runCount = 0;
            RaceServices.Flow = null;
            RaceSession.ShowScreen = null;
            RaceSession.PlayerObject = null;
            RaceResultsServices.Current = new RaceResultsRaceServices();
        }

        [Test]
        public void WithoutARaceEveryValueIsEmptyAndTheActionsDoNothing()
        {
            Assert.IsFalse(race.OnlineMode);
            Assert.AreEqual(0, race.RaceScore);
            Assert.AreEqual(0, race.Position);
            Assert.AreEqual(0, race.RaceKind);
            Assert.AreEqual(-1, race.ContentKind);
            Assert.IsNull(race.ScoreIdentifier, "nothing to submit");
            Assert.IsFalse(race.HasActiveOffer(RaceResultsScreen.FreeOfferIds[0]));
            race.Reload();
            race.ContinueToNextScene();
            Frames.Run(2);
            CollectionAssert.IsEmpty(loads);
        }

        [Test]
        public void TheObjectiveCountIsTheCurrentDefinitionsCompletedObjectives()
        {
            var missions = new TestCatalogMissions();
            ContentCatalogServices.Missions = missions;
            missions.Add("m1", "o1", 3, "o2", 4, "o3", 1);
            missions.completedObjectives.AddRange(new[] { "o1", "o3", "elsewhere" });
            ContentCatalog.Instance.LoadFromText(
                CatalogFixture.Text(new[] { new[] { "g" } }, CatalogFixture.Def("d1", "g", "mission", "m1"),
                                    CatalogFixture.Def("d2", "g")), false);
            Assert.AreEqual(0, race.ObjectiveCount, "no current definition");
            SaveManager.Data.currentDefinitionId = "d1";
            Assert.AreEqual(2, race.ObjectiveCount);
            SaveManager.Data.currentDefinitionId = "d2";
            Assert.AreEqual(0, race.ObjectiveCount, "a definition without a mission");
        }

        [Test]
        public void TheRaceValuesComeFromTheSessionItsKeeperAndTheRun()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            ScoreKeeper keeper = RaceFixture.Make("keeper").AddComponent<ScoreKeeper>();
            keeper.score = 1234.6f;
            RaceState.coinsCollected = 37;
            session.playModeRecord = new PlayModeRecord { mode = 8 };

            Assert.AreEqual(1234, race.RaceScore);
            Assert.AreEqual(500, race.StoredBest);
            Assert.AreEqual(4, race.RaceCount);
            Assert.AreEqual(37, race.Coins);
            Assert.AreEqual(8, race.RaceKind);
            Assert.AreEqual(RaceResultsScreen.ModeNames[0], race.ModeName);
            session.networkRacerSpawned = true;
            Assert.IsTrue(race.OnlineMode, "a race against the other device");
            Assert.AreEqual(RaceResultsScreen.ModeNames[1], race.ModeName);
        }

        // The doubled reward holds for its own race; the next race's reward
        // is that race's coins again.
        [Test]
        public void ADoubledCoinRewardHoldsForItsRunOnly()
        {
            RaceState.coinsCollected = 40;
            Assert.AreEqual(40, race.CoinReward);
            race.CoinReward = 80;
            Assert.AreEqual(80, race.CoinReward);
            AssetSetLoader.runCount = 5;
            RaceState.coinsCollected = 12;
            Assert.AreEqual(12, race.CoinReward);
        }

        // progress of the player, then of the others; the expected place.
        [TestCase(0.5f, new[] { 0.7f, 0.3f, 0.6f }, 3)]
        [TestCase(0.9f, new[] { 0.7f, 0.3f }, 1)]
        [TestCase(0.5f, new[] { 0.5f, 0.5f }, 1)]
        [TestCase(0.1f, new float[0], 1)]
        public void ThePositionCountsTheRacersFurtherAlong(float own, float[] others, int expected)
        {
            var flow = new TestRaceFlow();
            RaceServices.Flow = flow;
            GameObject player = RaceFixture.Make("player");
            flow.progress[player] = own;
            var racers = new List<GameObject> { player, null };
            for (int i = 0; i < others.Length; ++i)
            {
                GameObject racer = RaceFixture.Make("racer " + i);
                flow.progress[racer] = others[i];
                racers.Add(racer);
            }
            Assert.AreEqual(expected, RacePlacing.PositionOf(player, racers));
            Assert.AreEqual(0, RacePlacing.PositionOf(null, racers), "no player, no position");
            Assert.AreEqual(others.Length + 1, RacePlacing.FieldSize(player, racers), "the field: the player once, empty slots none");
            Assert.AreEqual(others.Length + 1, RacePlacing.FieldSize(player, racers.GetRange(1, racers.Count - 1)),
                            "a player missing from the list still counts");
            Assert.AreEqual(0, RacePlacing.FieldSize(null, racers), "no player, no field");
        }

        // Stood on the podium the racers are level; the place is the one
        // the finish line gave, and without one the progress tells it.
        [Test]
        public void TheScreensPositionIsThePlaceTheFinishLineGave()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            var flow = new TestRaceFlow();
            RaceServices.Flow = flow;
            GameObject player = RaceFixture.Make("player");
            GameObject ahead = RaceFixture.Make("ahead");
            flow.progress[player] = 0.4f;
            flow.progress[ahead] = 0.9f;
            RaceSession.PlayerObject = player;
            session.racers.AddRange(new[] { player, ahead });
            AssetSetLoader run = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            Assert.AreEqual(2, race.Position, "before the finish: by progress");
            run.finishPlace = 3;
            flow.progress[ahead] = 0.1f;
            Assert.AreEqual(3, race.Position, "the finish line's place, whatever the progress after it");
        }

        [Test]
        public void ARecordIsStoredBeforeItsPopupAndALowerScoreNeverReplacesTheBest()
        {
            var popups = new ScriptedPopups();
            bool ended = false;
            PersistentCoroutineHost.Get().StartCoroutine(Then(race.ShowRecord(800), () => ended = true));
            Assert.AreEqual(800, savedBest);
            Assert.AreEqual(1, popups.Count);
            Assert.AreEqual(800, popups.Last.GetArguments()[0]);
            Frames.Run(3);
            Assert.IsFalse(ended, "waits for its popup");
            popups.Answer(1);
            Assert.IsTrue(Frames.RunUntil(() => ended, 5));

            PersistentCoroutineHost.Get().StartCoroutine(race.ShowRecord(300));
            Assert.AreEqual(800, savedBest, "the better best stays");
            popups.Answer(1);
            Frames.Run(2);
            ScreenPopups.Reset();
        }

        // The record goes to the game's leaderboard as its popup shows.
        [Test]
        public void ARecordGoesToTheLeaderboardAsItsPopupShows()
        {
            var popups = new ScriptedPopups();
            var board = new RecordedCloudScores();
            Func<string> previousDevice = BackendAdapter.DeviceId;
            BackendAdapter.DeviceId = () => "device-7";
            BackendServices.SessionClientFactory = () => new CloudBackendClient(board, () => "device-7", () => "me");
            GameObject backend = RaceFixture.Make("backend");
            backend.SetActive(false);
            backend.AddComponent<BackendServices>();
            backend.AddComponent<BackendAdapter>();
            backend.SetActive(true);
            try
            {
                PersistentCoroutineHost.Get().StartCoroutine(race.ShowRecord(800));
                Assert.AreEqual(1, popups.Count);
                CollectionAssert.AreEqual(new long[] { 800 }, board.submitted);
                popups.Answer(1);
                Frames.Run(2);
            }
            finally
            {
                BackendServices.SessionClientFactory = null;
                BackendServices.Instance = null;
                BackendAdapter.Instance = null;
                BackendAdapter.DeviceId = previousDevice;
                ScreenPopups.Reset();
            }
        }

        sealed class RecordedCloudScores : ICloudScores
        {
            public readonly List<long> submitted = new List<long>();

            public void Submit(string board, string level, long points, Action done, Action<CloudScoreError> failed)
            {
                submitted.Add(points);
                done();
            }

            public void FetchOwn(string board, string level, Action<CloudScoreEntry> found, Action<CloudScoreError> failed)
            {
                failed(CloudScoreError.NotFound);
            }

            public void QueryTop(string board, string level, int count, Action<List<CloudScoreEntry>> found,
                                 Action<CloudScoreError> failed)
            {
                found(new List<CloudScoreEntry>());
            }

            public void FromOffset(string board, string level, int offset, int count,
                                   Action<List<CloudScoreEntry>> found, Action<CloudScoreError> failed)
            {
                found(new List<CloudScoreEntry>());
            }

            public void FetchAccounts(string board, string level, List<string> accounts,
                                      Action<List<CloudScoreEntry>> found, Action<CloudScoreError> failed)
            {
                found(new List<CloudScoreEntry>());
            }
        }

        static System.Collections.IEnumerator Then(System.Collections.IEnumerator routine, Action done)
        {
            yield return PersistentCoroutineHost.Get().StartCoroutine(routine);
            done();
        }

        // Without the backend there is no identity and nothing to submit;
        // with it the player's identity, and the submission reaches it.
        [Test]
        public void AnOnlineScoreGoesToTheBackendUnderThePlayersIdentity()
        {
            Func<string> previousDevice = BackendAdapter.DeviceId;
            BackendAdapter.Instance = null;
            Assert.IsNull(race.ScoreIdentifier);
            race.SubmitScore();
            BackendAdapter.DeviceId = () => "device-7";
            try
            {
                RaceFixture.Make("backend").AddComponent<BackendAdapter>();
                Assert.AreEqual("device-7", race.ScoreIdentifier);
                race.SubmitScore();
                Assert.AreEqual(1, FoundationFixture.Logged(0, "SubmitScore without a backend client"));
            }
            finally
            {
                BackendAdapter.Instance = null;
                BackendAdapter.DeviceId = previousDevice;
            }
        }

        [Test]
        public void OnlyAnOfferWhoseTimeHasComeIsActiveAndAskingLeavesItDue()
        {
            DateTime now = new DateTime(2026, 12, 18, 10, 0, 0);
            GameClock.Now = () => now;
            TimedOfferManager offers = RaceFixture.Make("offers").AddComponent<TimedOfferManager>();
            offers.offers.Add(new TimedOffer { name = "due", dueTime = now.AddMinutes(-1) });
            offers.offers.Add(new TimedOffer { name = "later", dueTime = now.AddMinutes(1) });

            Assert.IsTrue(race.HasActiveOffer("due"));
            Assert.IsTrue(race.HasActiveOffer("due"), "still due");
            Assert.IsFalse(race.HasActiveOffer("later"));
            Assert.IsFalse(race.HasActiveOffer("absent"));
        }

        // The starter variants, the stage of the definition (none running
        // without a numbered one), the save, then the menu.
        [TestCase("", Tutorial.FinalStage)]
        [TestCase("intro", Tutorial.FinalStage)]
        [TestCase("912", 912)]
        public void ContinuingSetsTheTutorialStageAndLoadsTheMenu(string stage, int expected)
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false);
            SaveManager.Data.AddItemVariant(0, "r1", PlayerSaveData.DefaultVariantId, true, true, false);
            SaveManager.Data.SetSelectedItemId(0, "r1");
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("d1", "g", "tutorialStage", stage)), false);
            SaveManager.Data.currentDefinitionId = "d1";
            Tutorial.Current = new Tutorial();
            RaceSession session = RaceSessionTests.MakeSession();

            race.ContinueToNextScene();
            Frames.Run(2);
            Assert.AreEqual(expected, Tutorial.Current.stage);
            CollectionAssert.IsSubsetOf(ContentMapNode.StarterVariantIds, SaveManager.Data.FindOwnedItem(0, "r1").variants);
            CollectionAssert.AreEqual(new[] { RaceSession.MenuSceneName }, loads);
            Assert.IsNotNull(session);
        }

        // The catalogue's race naming no stage was the tutorial race (a fresh
        // save's first race from the map) and ended short of the tutorial's
        // end: the tutorial keeps its stage; a regular race ends a tutorial.
        [TestCase(true, 70)]
        [TestCase(false, Tutorial.FinalStage)]
        public void ATutorialRaceFromTheCatalogueKeepsTheTutorialRunning(bool tutorialRace, int expected)
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("d1", "g", "tutorialStage", "")), false);
            SaveManager.Data.currentDefinitionId = "d1";
            Tutorial.Current = new Tutorial { stage = 70 };
            Tutorial.TutorialRace = tutorialRace;
            try
            {
                Assert.AreEqual(expected, RaceResultsRaceServices.TutorialStageAfterRace());
            }
            finally
            {
                Tutorial.TutorialRace = false;
            }
        }

        // A race that ends outside the menu asks for the results screen; the
        // screen reveals what the race left behind and doubles its coins once.
        [Test]
        public void ARaceEndShowsTheResultsOfThatRace()
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false);
            SaveManager.Data.AddItemVariant(0, "r1", PlayerSaveData.DefaultVariantId, true, true, false);
            SaveManager.Data.SetSelectedItemId(0, "r1");
            RaceSession session = RaceSessionTests.MakeSession();
            RaceFixture.Make("keeper").AddComponent<ScoreKeeper>().score = 700f;
            RaceState.coinsCollected = 25;
            SaveManager.Data.counterA = 25;
            RaceResultsScreen screen = RaceFixture.Make("results").AddComponent<RaceResultsScreen>();
            screen.coinsRow = new ResultRow { text = RaceFixture.Make("coins").AddComponent<LocalizedTextMesh>() };
            screen.scoreRow = new ResultRow { text = RaceFixture.Make("score").AddComponent<LocalizedTextMesh>() };
            var asked = new List<int>();
            RaceSession.ShowScreen = (number, argument) =>
            {
                asked.Add(number);
                screen.Show();
            };

            session.EndRace("race");
            CollectionAssert.AreEqual(new[] { RaceSession.ResultsScreen }, asked);
            Assert.IsTrue(Frames.RunUntil(() => screen.scoreRow.text.Key == "700", 400), "the score counts up to the race's");
            Assert.AreEqual("25", screen.coinsRow.text.Key);
            Assert.IsFalse(race.OnlineMode);

            EventBus.Broadcast(RaceResultsScreen.RewardVideoFinishedEvent, RaceResultsScreen.RewardedVideoLiteral);
            EventBus.Broadcast(RaceResultsScreen.RewardVideoFinishedEvent, RaceResultsScreen.RewardedVideoLiteral);
            Assert.AreEqual(50, SaveManager.Data.counterA, "the race's coins granted once more");
            Assert.AreEqual(50, RaceResultsServices.Current.CoinReward);
            // Gone while the skin quality is still the test's own.
            OrvexEngine.Object.DestroyImmediate(screen.gameObject);
        }
    }
}
