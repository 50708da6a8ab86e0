using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race set-up queued on channel 0: it waits for the start piece and
    // the racers' animators, gives them the race's controllers, places the
    // player and lets the race begin, and ends with its session.
    [TestFixture]
    public class RaceSetupTests : RaceTest
    {
        RaceSession session;
        TestTrackLayout layout;
        EventLog log;
        readonly List<GameObject> competitors = new List<GameObject>();
        int refreshes;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""rider_a"": {""special_pose"": 1}, ""rider_b"": {}}, {""board_b"": {}}]}");
            GameDataTables.Reset();
            session = RaceSessionTests.MakeSession();
            RaceSession.StartSequenceBody = null;
            RaceSession.ShowScreen = null;
            RaceSession.raceRestart = false;
            TilesetServices.Clear();
            layout = new TestTrackLayout();
            TilesetServices.Layout = layout;
            competitors.Clear();
            refreshes = 0;
            RaceSession.Competitors = () => competitors;
            RaceSession.RefreshCompetitors = () => ++refreshes;
            PlayerSaveData data = SaveManager.Data;
            data.SetSelectedItemId(0, "rider_a");
            data.SetSelectedItemId(1, "board_b");
            AnimatorControllerCache.Load = name => null;
            log = new EventLog(RaceSession.RaceReadyEvent, Loader.RaceReadyEventName, Loader.LoadedEventName);
        }

        [TearDown]
        public void End()
        {
            RaceSession.SpawnPlayerRacer = id => null;
            RaceSession.WantedCompetitors = () => 0;
            RaceSession.Competitors = () => new List<GameObject>();
            RaceSession.RefreshCompetitors = () => { };
            RaceSession.EnoughPiecesLaid = () => true;
            RaceSession.ShowScreen = null;
            RaceSession.raceRestart = false;
            AnimatorControllerCache.Load = Resources.Load;
            TilesetServices.Clear();
            GameDataTables.Reset();
        }

        static RacerController Racer(string name, string tag, string definition, bool animators)
        {
            RacerController racer = RaceFixture.MakeRacer(tag, name);
            racer.GetComponent<RacerLoadout>().firstDefinitionId = definition;
            if (animators)
                GiveAnimators(racer);
            return racer;
        }

        static void GiveAnimators(RacerController racer)
        {
            racer.riderAnimator = RaceFixture.Make(racer.name + " rider").AddComponent<Animator>();
            racer.mountAnimator = RaceFixture.Make(racer.name + " mount").AddComponent<Animator>();
        }

        // The first set-up's start piece: the track's first.
        GameObject AddStartPiece()
        {
            GameObject piece = RaceFixture.Make("piece_0");
            piece.transform.position = new Vector3(0f, 0f, 40f);
            layout.pieces[0] = piece;
            return piece;
        }

        // The controller names the set-up asked for (the test's cache has none).
        static int Asked(string controller)
        {
            return FoundationFixture.Logged(0, "no animator controller named " + controller);
        }

        [Test]
        public void TheSetUpWaitsForTheStartPieceAndTheAnimatorsThenStartsTheRaceOnce()
        {
            RacerController player = Racer("player", RacerTags.PlayerTag, "rider_a", false);
            RaceSession.PlayerObject = player.gameObject;
            player.gameObject.SetActive(false);
            session.lookupIndex = 4;
            session.QueueStartSequence();
            Frames.Run(3);
            AddStartPiece();
            session.lookupIndex = 0;
            Frames.Run(3);
            Assert.AreEqual(0, Asked(RaceSession.CarrierController), "no animators yet");
            GiveAnimators(player);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 1, 20));
            Assert.AreEqual(1, Asked(RaceSession.SeatedSpecialController), "the rider's special pose");
            Assert.AreEqual(0, Asked(RaceSession.SeatedController));
            Assert.AreEqual(1, Asked(RaceSession.CarrierController));
            Assert.IsTrue(player.gameObject.activeSelf);
            Assert.AreEqual(new Vector3(0f, 0f, 40f), player.transform.position, "at the start piece");
            Assert.IsTrue(session.raceReady);
            Assert.AreEqual(1, log.Count(RaceSession.RaceReadyEvent));
            Assert.IsFalse(RaceSession.raceRestart);
            Frames.Run(5);
            Assert.AreEqual(1, log.Count(Loader.RaceReadyEventName), "once");
        }

        sealed class AnalyticsStandIn : IAnalyticsService
        {
            public readonly List<string> names = new List<string>();

            public void LogEvent(string name, Dictionary<string, string> values)
            {
                names.Add(name);
            }
        }

        // Each set-up hands the race over, the first and the one after a
        // tile-set switch in mid-race alike; neither is the game's load, which
        // the analytics report only when the start-up loader completes.
        [Test]
        public void ASetUpAgainOnANewTileSetHandsTheRaceOverWithoutReportingAGameLoad()
        {
            var service = new AnalyticsStandIn();
            AnalyticsEventTracker.Services = new IAnalyticsService[] { service };
            AnalyticsEventTracker.Parameters = new AnalyticsParameters();
            AnalyticsEventTracker.Parameters.DevelopmentBuild = () => false;
            GameObject analytics = RaceFixture.Make("analytics");
            analytics.AddComponent<AnalyticsEventTracker>();
            try
            {
                RaceSession.PlayerObject = Racer("player", RacerTags.PlayerTag, "rider_b", true).gameObject;
                AddStartPiece();
                session.QueueStartSequence();
                Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 1, 20), "the first set-up");
                layout.pieces[1] = RaceFixture.Make("piece_1");
                session.QueueStartSequence();
                Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 2, 20), "the set-up on the new set");
                Assert.AreEqual(0, log.Count(Loader.LoadedEventName));
                CollectionAssert.DoesNotContain(service.names, "game_loaded");

                EventBus.Broadcast(Loader.LoadedEventName);
                CollectionAssert.AreEqual(new[] { "game_loaded" }, service.names.FindAll(n => n == "game_loaded"),
                                          "the loader's completion is reported");
            }
            finally
            {
                Object.DestroyImmediate(analytics);
                AnalyticsEventTracker.Services = new IAnalyticsService[] { new CloudAnalyticsService(), new SecondAnalyticsService() };
                AnalyticsEventTracker.Parameters = new AnalyticsParameters();
            }
        }

        // The race's first set-up looks at the first piece, where the player
        // already stands, so it hands the race over with the player still;
        // later set-ups look at the first piece of the set laid after it.
        [Test]
        public void TheFirstSetUpStartsOnTheFirstPieceWithoutThePlayerMoving()
        {
            RacerController player = Racer("player", RacerTags.PlayerTag, "rider_b", true);
            RaceSession.PlayerObject = player.gameObject;
            player.transform.position = new Vector3(1.5f, 0f, 5f);
            GameObject first = RaceFixture.Make("piece_0");
            var grid = new GameObject("Start");
            grid.transform.parent = first.transform;
            grid.transform.position = player.transform.position;
            layout.pieces[0] = first;
            session.QueueStartSequence();
            Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 1, 20), "handed over");
            Assert.AreEqual(new Vector3(1.5f, 0f, 5f), player.transform.position);
            Assert.AreEqual(1, session.lookupIndex, "the next set-up's piece");
        }

        // In a debug build the race's loading starts the scene's session log,
        // stamped by the session's clock, and the loaded race writes it out.
        [Test]
        public void TheSetUpStartsTheDebugSessionLogAndTheLoadedRaceWritesItOut()
        {
            System.Func<bool> wasDebugBuild = SessionEventLog.IsDebugBuild;
            SessionEventLog.IsDebugBuild = () => true;
            try
            {
                SessionEventLog sessionLog = RaceFixture.Make("session log").AddComponent<SessionEventLog>();
                Assert.AreSame(session, FoundationServices.RaceClock, "the session is the race clock");
                RaceSession.PlayerObject = Racer("player", RacerTags.PlayerTag, "rider_b", true).gameObject;
                AddStartPiece();
                session.QueueStartSequence();
                Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 1, 20));
                Assert.AreEqual(SessionEventLog.Header + "\nloading", sessionLog.text.ToString());
                Assert.AreEqual(1, FoundationFixture.Logged(3, SessionEventLog.Header + "\nloading"), "written out once");
                session.totalTime = 2.5f;
                EventBus.Broadcast(SessionEventLog.EventA);
                StringAssert.EndsWith("\n@ 2.5 A", sessionLog.text.ToString());
            }
            finally
            {
                SessionEventLog.IsDebugBuild = wasDebugBuild;
            }
        }

        [Test]
        public void NoWantedCompetitorsMakesNoneAndDoesNotWait()
        {
            RaceSession.PlayerObject = Racer("player", RacerTags.PlayerTag, "rider_b", true).gameObject;
            AddStartPiece();
            session.QueueStartSequence();
            Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 1, 10));
            Assert.AreEqual(0, refreshes);
            Assert.AreEqual(1, Asked(RaceSession.SeatedController));
        }

        // Missing competitors are made and waited for; one without animators
        // is tried again each frame, never skipped.
        [Test]
        public void MissingCompetitorsAreMadeAndEachWaitsForItsAnimators()
        {
            RaceSession.PlayerObject = Racer("player", RacerTags.PlayerTag, "rider_b", true).gameObject;
            AddStartPiece();
            RaceSession.WantedCompetitors = () => 2;
            competitors.Add(Racer("one", RacerTags.OpponentTag, "rider_a", true).gameObject);
            session.QueueStartSequence();
            Frames.Run(3);
            Assert.AreEqual(1, refreshes);
            RacerController late = Racer("two", RacerTags.OpponentTag, "rider_b", false);
            competitors.Add(late.gameObject);
            Frames.Run(5);
            Assert.IsFalse(session.raceReady, "waits for the second one's animators");
            Assert.AreEqual(1, Asked(RaceSession.SeatedSpecialController));
            GiveAnimators(late);
            Assert.IsTrue(Frames.RunUntil(() => session.raceReady, 10));
            Assert.AreEqual(2, Asked(RaceSession.SeatedController), "the player and the second competitor");
            Assert.AreEqual(3, Asked(RaceSession.CarrierController));
        }

        // A racer whose models the loader could not build races without
        // them: the set-up does not wait for its animators for ever.
        [Test]
        public void RacersWhoseModelsCouldNotBeBuiltDoNotHoldTheSetUp()
        {
            RacerController player = Racer("player", RacerTags.PlayerTag, "rider_b", false);
            RaceSession.PlayerObject = player.gameObject;
            AddStartPiece();
            RaceSession.WantedCompetitors = () => 1;
            RacerController unbuilt = Racer("one", RacerTags.OpponentTag, "rider_a", false);
            competitors.Add(unbuilt.gameObject);
            session.QueueStartSequence();
            Frames.Run(5);
            Assert.IsFalse(session.raceReady, "waits while the player's models may still come");
            AssetBundleLoader.GiveUpModelsOf(player.gameObject);
            Frames.Run(5);
            Assert.IsFalse(session.raceReady, "waits while the competitor's models may still come");
            AssetBundleLoader.GiveUpModelsOf(unbuilt.gameObject);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 1, 20), "handed over");
            Assert.AreEqual(0, Asked(RaceSession.CarrierController), "no animators to give controllers");
        }

        // A race under way is set up again on each new tile set. A computer
        // racer knocked out before that is gone from the roster for good: the
        // set-up races on with the others, neither making the lost one again
        // (the pool that made the roster is empty by then) nor waiting for it.
        [Test]
        public void ASetUpAfterAComputerRacersKnockOutRacesOnWithoutIt()
        {
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey,
                @"{""entries"": {""classic"": {""primary"": [{""item"": ""rider_a""}, {""item"": ""rider_b""}]}}}");
            NamedAssetTable.Instance.LoadNow();
            RaceServices.Loader = new TestAssetLoader();
            SelectionController roster = RaceFixture.Make("roster").AddComponent<SelectionController>();
            for (int i = 0; i < 2; ++i)
                RacerSpawner.ReturnToPool(Racer("pooled " + i, RacerTags.OpponentTag, null, true).gameObject);
            RaceSession.WantedCompetitors = () => 2;
            RaceSession.Competitors = () => roster.Competitors;
            RaceSession.RefreshCompetitors = () => roster.Refresh(2);
            roster.Refresh(2);
            try
            {
                RaceSession.PlayerObject = Racer("player", RacerTags.PlayerTag, "rider_b", true).gameObject;
                AddStartPiece();
                session.QueueStartSequence();
                Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 1, 20), "the first set-up");
                session.raceBegun = true;
                GameObject riding = roster.GetRacerAt(0);
                RacerController hit = roster.GetRacerAt(1).GetComponent<RacerController>();
                Assert.AreEqual("Racer_rider_b", hit.name);
                hit.TakeDamage(hit.stats.health + 1, null);
                Frames.Run(1);
                Assert.IsTrue(hit == null, "a knocked-out computer racer leaves the race");
                CollectionAssert.AreEqual(new[] { riding }, roster.Competitors);

                layout.pieces[1] = RaceFixture.Make("piece_1");
                session.QueueStartSequence();
                Assert.IsTrue(Frames.RunUntil(() => log.Count(Loader.RaceReadyEventName) == 2, 20), "the set-up hands over again");
                CollectionAssert.AreEqual(new[] { riding }, roster.Competitors, "the roster keeps the racer still riding");
                Assert.AreEqual(1, FoundationFixture.Logged(3, "rides on with the 1 of its 2 computer racers still in it"));
                Assert.AreEqual(0, FoundationFixture.Logged(0, "no racer prefab"));
                Assert.AreEqual(0, FoundationFixture.Logged(0, "SelectionController"));
            }
            finally
            {
                RacerSpawner.Clear(RacerTags.OpponentTag);
                AssetSetLoader.preparedRecords.Clear();
                SelectionController.activeCount = SelectionController.defaultActiveCount;
            }
        }

        [Test]
        public void WithoutALoadoutTheSetUpStartsTheRaceAndAsksForTheMenusScreen()
        {
            var screens = new List<int>();
            RaceSession.ShowScreen = (screen, argument) => screens.Add(screen);
            RacerController player = Racer("player", RacerTags.PlayerTag, "rider_b", true);
            RaceSession.PlayerObject = player.gameObject;
            SaveManager.Data.SetSelectedItemId(1, null);
            AddStartPiece();
            session.QueueStartSequence();
            Assert.IsTrue(Frames.RunUntil(() => screens.Count == 1, 20));
            Assert.AreEqual(RaceSession.ResultsScreen, screens[0]);
            Assert.IsTrue(RaceSession.raceRestart);
            Assert.AreEqual(2, RaceSession.racePhase, "the race was started");
        }

        // A race level wakes under the level loader's cover (with its loading
        // line; the menu's launch has it up already): it stays over the race's
        // own plain cover while the racers come up and goes once that cover
        // lifts, or with the session; a session that has lifted it leaves a
        // later one (the next level's launch) alone.
        [TestCase(false)]
        [TestCase(true)]
        public void TheLoadingCoverStaysUntilTheRacesOwnCoverLifts(bool sessionGoes)
        {
            var loader = RaceFixture.Make("loader").AddComponent<LevelLoader>();
            loader.loadingCover = RaceFixture.Make("loading cover");
            loader.Uncover();
            try
            {
                Object.DestroyImmediate(session.gameObject);
                session = RaceSessionTests.MakeSession();
                Assert.IsTrue(loader.Covered, "the race level wakes under the loading line");
                FadeOverlay cover = RaceFixture.Make("race cover").AddComponent<FadeOverlay>();
                cover.overlay = RaceFixture.Make("overlay");
                cover.overlaySprite = cover.overlay.AddComponent<ToolkitSprite>();
                cover.state = FadeOverlay.Covered;
                RacerController player = Racer("player", RacerTags.PlayerTag, "rider_b", false);
                RaceSession.PlayerObject = player.gameObject;
                AddStartPiece();
                session.QueueStartSequence();
                Frames.Run(5);
                Assert.IsTrue(loader.Covered, "the racers are still coming up");
                if (sessionGoes)
                {
                    Object.DestroyImmediate(session.gameObject);
                    Assert.IsFalse(loader.Covered, "a session that goes takes the cover with it");
                    return;
                }
                GiveAnimators(player);
                Assert.IsTrue(Frames.RunUntil(() => !loader.Covered, 20), "the cover goes");
                Assert.AreEqual(1, log.Count(Loader.RaceReadyEventName), "not before the race is set up");
                Assert.AreNotEqual(FadeOverlay.Covered, cover.state, "the race's own cover is lifting");
                loader.Cover();
                Object.DestroyImmediate(session.gameObject);
                Assert.IsTrue(loader.Covered, "the next launch's cover is not this session's");
            }
            finally
            {
                Object.DestroyImmediate(loader.gameObject);
            }
        }

        // A set-up whose session is gone frees channel 0 for the next routine.
        [Test]
        public void ASetUpEndsWithItsSessionAndFreesChannelZero()
        {
            GameObject scheduler = RaceFixture.Make("scheduler");
            scheduler.AddComponent<CoroutineScheduler>();
            session.QueueStartSequence();
            bool next = false;
            CoroutineScheduler.Instance.Enqueue(Mark(() => next = true), 0);
            Frames.Run(5);
            Assert.IsFalse(next, "the set-up holds the channel while it waits");
            Object.DestroyImmediate(session.gameObject);
            Assert.IsTrue(Frames.RunUntil(() => next, 10));
        }

        static System.Collections.IEnumerator Mark(System.Action done)
        {
            done();
            yield break;
        }
    }
}
