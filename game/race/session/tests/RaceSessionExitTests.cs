using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The ways out of a race that load another level: each releases the
    // race's bundles first and asks the scene loader for the level once.
    [TestFixture]
    public class RaceSessionExitTests : RaceTest
    {
        static readonly System.Action<string, string[], bool, bool> DefaultLoadLevel = RaceSession.LoadLevel;

        RaceSession session;
        EventLog log;
        readonly List<string> calls = new List<string>();

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            session = RaceSessionTests.MakeSession();
            calls.Clear();
            RaceSession.LoadLevel = (level, extras, cover, uncover) =>
                calls.Add("load " + level + " [" + string.Join(",", extras ?? new string[0]) + "] " + cover + " " + uncover);
            RaceSession.ReleaseAnimatorControllers = keep => calls.Add("controllers " + keep);
            RaceSession.DestroyCompetitors = () => calls.Add("competitors");
            RaceSession.SetFeaturedModelPending = pending => calls.Add("featured " + pending);
            RaceSession.menuReturn = false;
            RaceSession.firstLoad = true;
            ModelPresenter.pendingScreenName = "before";
            log = new EventLog(RaceSession.QuitEvent, RaceSession.ResultsShownEvent, RaceSession.RaceLeavingEvent);
        }

        [TearDown]
        public void End()
        {
            RaceSession.LoadLevel = DefaultLoadLevel;
            RaceSession.ReleaseAnimatorControllers = keep => { };
            RaceSession.DestroyCompetitors = () => { };
            RaceSession.SetFeaturedModelPending = pending => { };
            LaneServices.FadeBeginRoutine = null;
            RaceSession.menuReturn = false;
            RaceSession.firstLoad = false;
            RaceLaunchServices.StartedFromMap = false;
            RaceState.uiFlag = false;
            RaceState.raceStartTime = 0f;
            ModelPresenter.pendingScreenName = null;
            TilesetServices.Clear();
            CountedItemCatalog.Reset();
            RaceSession.LoaderReady = () => Loader.IsLoaded;
        }

        [TestCase("shop_screen", "shop_screen")]
        [TestCase(null, "before")]
        public void ExitingToALevelReleasesTheRaceThenLoadsItWithItsScenes(string model, string pending)
        {
            session.StartCoroutine(session.ExitToLevel("garage", new[] { "garage_sky" }, model));
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "controllers False", "load garage [garage_sky] True True" }, calls);
            Assert.AreEqual(pending, ModelPresenter.pendingScreenName, "a missing model name keeps the pending one");
        }

        // Quitting shows the results beside the way out: the race is covered
        // before its racers go, the menu loads once the release is done, the
        // results finish their wait after it.
        [Test]
        public void QuittingLoadsTheMenuWhileTheResultsShowAndRelease()
        {
            LaneServices.FadeBeginRoutine = () => Cover(3);
            ResultReveal reveal = RaceFixture.Make("reveal").AddComponent<ResultReveal>();
            reveal.coverSprite = RaceFixture.Make("cover").AddComponent<ToolkitSprite>();
            reveal.coverSprite.gameObject.SetActive(false);
            session.racing = true;

            session.StartCoroutine(session.QuitToMenu(reveal));
            Assert.AreEqual(1, log.Count(RaceSession.QuitEvent));
            Assert.IsTrue(log.Of(RaceSession.ResultsShownEvent)[0].Get<bool>(0), "downloads kept");
            Assert.IsTrue(reveal.coverSprite.gameObject.activeSelf, "the result cover fades in");
            Frames.Run(2);
            CollectionAssert.IsEmpty(calls, "the racers stay while the fader covers the race");
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { "covered", "competitors", "controllers False", "load " + RaceSession.MenuSceneName + " [] True False" }, calls);
            Assert.AreEqual(5, RaceSession.racePhase);
            Assert.IsTrue(RaceSession.menuReturn);
            Assert.IsFalse(RaceSession.firstLoad);
            Assert.AreEqual(0, log.Count(RaceSession.RaceLeavingEvent));
            Assert.IsTrue(session.racing);

            Assert.IsTrue(Frames.RunUntil(() => log.Count(RaceSession.RaceLeavingEvent) == 1, 80));
            Assert.IsFalse(session.racing);
            Assert.AreEqual("competitors", calls[calls.Count - 1]);
            Assert.AreEqual(1, log.Count(RaceSession.QuitEvent), "once");
        }

        // Only a race the map launched, and that began, marks the map's
        // return, whichever way it leaves for the menu.
        [TestCase(true, 12f, true)]
        [TestCase(false, 12f, true)]
        [TestCase(true, 0f, true)]
        [TestCase(true, 12f, false)]
        [TestCase(false, 12f, false)]
        public void LeavingForTheMenuMarksTheMapsReturnForARaceTheMapLaunched(bool fromMap, float startTime, bool quit)
        {
            RaceLaunchServices.StartedFromMap = fromMap;
            RaceState.raceStartTime = startTime;
            RaceState.uiFlag = false;
            session.StartCoroutine(quit ? session.QuitToMenu(null) : session.RestartLevel(false));
            Assert.IsFalse(RaceState.uiFlag, "not before the race is released");
            Assert.IsTrue(Frames.RunUntil(() => calls.Exists(c => c.StartsWith("load ")), 20));
            Assert.AreEqual(fromMap && startTime > 0f, RaceState.uiFlag);
        }

        IEnumerator Cover(int frames)
        {
            for (int i = 0; i < frames; ++i)
                yield return null;
            calls.Add("covered");
        }

        // A timed event's race quit for the menu: the next race is no event's.
        [Test]
        public void QuittingDropsTheEventTheRaceWasFor()
        {
            GameTimedEventServices.CurrentEventId = "winter_sprint";
            try
            {
                session.StartCoroutine(session.QuitToMenu(null));
                Assert.AreEqual(string.Empty, GameTimedEventServices.CurrentEventId);
            }
            finally
            {
                GameTimedEventServices.CurrentEventId = string.Empty;
            }
        }

        [Test]
        public void TheResultsWaitTheirDelayBeforeTheRaceIsLeft()
        {
            session.racing = true;
            session.StartCoroutine(session.ShowResultsAndRelease(null, false));
            Assert.IsFalse(log.Of(RaceSession.ResultsShownEvent)[0].Get<bool>(0));
            Frames.Run(60);
            Assert.AreEqual(0, log.Count(RaceSession.RaceLeavingEvent), "1.25 s are 62.5 frames");
            Assert.IsTrue(session.racing);
            Frames.Run(5);
            Assert.AreEqual(1, log.Count(RaceSession.RaceLeavingEvent));
            Assert.IsFalse(session.racing);
            CollectionAssert.AreEqual(new[] { "competitors" }, calls);
        }

        [Test]
        public void ARestartMarksTheFeaturedModelAndLoadsTheMenuWithItsBackground()
        {
            session.StartCoroutine(session.RestartLevel(true));
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "featured True", "load " + RaceSession.MenuSceneName + " [" + RaceSession.RestartExtraScene + "] True False" }, calls);
        }

        // After the reload the level's tile set is brought in; the first-load
        // flag passes on, and a first load waits for parts already asked for.
        [TestCase(false, 6)]
        [TestCase(true, 0)]
        public void TheReloadTransitionsToTheSavedLevelsTileset(bool first, int requests)
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, @"{""classic"": {""level"": ""City""}}");
            CountedItemCatalog.Reset();
            var tilesets = new TestTilesetLoader();
            TilesetServices.Loader = tilesets;
            TilesetServices.Layout = new TestTrackLayout();
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            RaceSession.firstLoad = first;
            // The saved level is the one the transition takes, not the one in memory.
            SaveManager.Data.selectionName = "classic";
            SaveManager.SaveEverything();
            SaveManager.Data.selectionName = "unsaved";
            session.StartCoroutine(session.ReloadAndTransition());
            Frames.Run(5);
            Assert.IsFalse(manager.busy, "the save is read first");
            Assert.IsTrue(Frames.RunUntil(() => manager.busy, 40));
            Assert.AreEqual(requests, tilesets.requests.Count);
            if (requests > 0)
                Assert.AreEqual("City:Skybox", tilesets.requests[0]);
        }

        // A race that began before the level's reload (a race again whose
        // level was quick) keeps what it counted since the last save; before
        // its start the save is read again.
        [TestCase(true, 254)]
        [TestCase(false, 250)]
        public void TheReloadKeepsTheCountsOfARaceAlreadyBegun(bool begun, int coins)
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, @"{""classic"": {""level"": ""City""}}");
            CountedItemCatalog.Reset();
            TilesetServices.Loader = new TestTilesetLoader();
            TilesetServices.Layout = new TestTrackLayout();
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            SaveManager.Data.selectionName = "classic";
            SaveManager.Data.counterA = 250;
            SaveManager.SaveEverything();
            SaveManager.Data.counterA = 254;
            session.raceBegun = begun;
            session.StartCoroutine(session.ReloadAndTransition());
            Assert.IsTrue(Frames.RunUntil(() => manager.busy, 60), "the tile set comes in either way");
            Assert.AreEqual(coins, SaveManager.Data.counterA);
        }

        // What the missions set up as the level woke is only owed to the save
        // during a race: the reload writes it first, so reading keeps it and
        // the debt is paid; with nothing owed the save is read as it was.
        [TestCase(true, 254)]
        [TestCase(false, 250)]
        public void TheReloadFirstWritesTheSaveTheMissionsOwe(bool owed, int coins)
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, @"{""classic"": {""level"": ""City""}}");
            CountedItemCatalog.Reset();
            TilesetServices.Loader = new TestTilesetLoader();
            TilesetServices.Layout = new TestTrackLayout();
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            var missions = new OwingManager { SavePending = owed };
            MissionSaves.Register(missions);
            try
            {
                SaveManager.Data.selectionName = "classic";
                SaveManager.Data.counterA = 250;
                SaveManager.SaveEverything();
                SaveManager.Data.counterA = 254;
                session.StartCoroutine(session.ReloadAndTransition());
                Assert.IsTrue(Frames.RunUntil(() => manager.busy, 60));
                Assert.AreEqual(coins, SaveManager.Data.counterA);
                Assert.IsFalse(missions.SavePending, "the owed save is written once");
            }
            finally
            {
                MissionSaves.Unregister(missions);
            }
        }

        sealed class OwingManager : IOwedSave
        {
            public bool SavePending { get; set; }
        }

        // A race session started before the start-up loader is done waits for
        // it, then reloads the save and brings the saved level's tile set in,
        // whose arrival sets the race up.
        [Test]
        public void TheSessionsStartWaitsForTheLoaderThenTransitionsToTheSavedLevel()
        {
            Object.DestroyImmediate(session.gameObject);
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, @"{""classic"": {""level"": ""City""}}");
            CountedItemCatalog.Reset();
            var tilesets = new TestTilesetLoader();
            TilesetServices.Loader = tilesets;
            TilesetServices.Layout = new TestTrackLayout();
            TilesetServices.SetEngineLightmaps = lightmaps => { };
            TilesetServices.SetSkybox = sky => { };
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            RaceSession.firstLoad = false;
            SaveManager.Data.selectionName = "classic";
            SaveManager.SaveEverything();
            bool loaderReady = false;
            RaceSession.LoaderReady = () => loaderReady;
            session = RaceSessionTests.MakeSession();
            Frames.Run(60);
            Assert.IsFalse(manager.busy, "nothing moves before the loader is ready");
            Assert.AreEqual(0, tilesets.requests.Count);

            loaderReady = true;
            Assert.IsTrue(Frames.RunUntil(() => manager.busy, 60));
            Assert.AreEqual("City", manager.CurrentTileset);
            Assert.AreEqual(6, tilesets.requests.Count, "one transition, each part asked for once");
            Frames.Run(60);
            Assert.AreEqual(6, tilesets.requests.Count, "the wait ends after one transition");

            Assert.AreEqual(0, session.startSequencesQueued);
            tilesets.AnswerAll();
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            Assert.AreEqual(1, session.startSequencesQueued, "the transition sets the race up once");
        }

        // A selection without a level item races on the manager's set: the
        // level's own road on a first load, the set it holds otherwise.
        [TestCase(true, 0, new[] { "splines" })]
        [TestCase(false, 0, new[] { "splines", "clear", "rebuild" })]
        public void AReloadWithoutALevelItemGoesOnOnTheSetTheManagerHolds(bool first, int requests, string[] track)
        {
            var tilesets = new TestTilesetLoader();
            TilesetServices.Loader = tilesets;
            var layout = new TestTrackLayout();
            TilesetServices.Layout = layout;
            TilesetServices.SetEngineLightmaps = lightmaps => { };
            TilesetServices.SetSkybox = sky => { };
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            manager.TakeLaidTileset("race");
            RaceSession.firstLoad = first;
            session.StartCoroutine(session.ReloadAndTransition());
            Assert.IsTrue(Frames.RunUntil(() => session.startSequencesQueued == 1, 80));
            Assert.AreEqual(0, FoundationFixture.Logged(0, "RaceSession:"));
            Assert.IsFalse(manager.busy);
            Assert.AreEqual(requests, tilesets.requests.Count);
            Assert.AreEqual("race", manager.CurrentTileset);
            CollectionAssert.AreEqual(track, layout.calls);
        }

        // The race again on a level that laid its own road: the level is
        // loaded afresh instead of a transition that would wait for ever.
        [Test]
        public void ARaceAgainOnALevelWithoutALevelItemLoadsTheLevelAfresh()
        {
            TilesetServices.Loader = new TestTilesetLoader();
            TilesetServices.Layout = new TestTrackLayout();
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            manager.TakeLaidTileset("race");
            RaceSession.RaceLevelName = () => "SampleRace";
            try
            {
                session.raceReady = true;
                RaceState.coinsCollected = 3;
                RaceState.currentContentId = "forest_1";
                session.StartCoroutine(session.ReloadAndTransition());
                Assert.IsTrue(Frames.RunUntil(() => calls.Count == 2, 80));
                Assert.AreEqual(0, RaceState.coinsCollected, "the new race counts from nothing");
                Assert.AreEqual("forest_1", RaceState.currentContentId, "for the same content");
                CollectionAssert.AreEqual(new[] { "controllers False", "load SampleRace [] True True" }, calls);
                Frames.Run(5);
                Assert.IsFalse(manager.busy, "no transition");
                Assert.AreEqual(0, session.startSequencesQueued);
            }
            finally
            {
                RaceState.Reset();
                RaceSession.RaceLevelName = () => Application.loadedLevelName;
            }
        }

        [Test]
        public void AReloadWithoutALevelItemOrALaidSetSaysSo()
        {
            TilesetServices.Loader = new TestTilesetLoader();
            TilesetServices.Layout = new TestTrackLayout();
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            RaceSession.firstLoad = false;
            session.StartCoroutine(session.ReloadAndTransition());
            Frames.Run(40);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no level or tile-set manager to reload into"));
            Assert.IsFalse(manager.busy);
            Assert.AreEqual(0, session.startSequencesQueued);
        }

        [Test]
        public void AReloadWithoutALevelSaysSo()
        {
            session.StartCoroutine(session.ReloadAndTransition());
            Frames.Run(40);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no level or tile-set manager to reload into"));
        }

        sealed class RecordedLoads : ILevelLoads
        {
            public readonly List<string> loads = new List<string>();
            public object LoadSingle(string levelName) { loads.Add(levelName); return null; }
            public object LoadAdditive(string levelName) { loads.Add("+" + levelName); return null; }
            public object UnloadUnusedAssets() { return null; }
        }

        // By default the level comes through the intermediate level, switched
        // from the scheduler's object so the switch outlives the race level.
        [Test]
        public void TheDefaultSceneLoaderSwitchesThroughTheIntermediateLevel()
        {
            RaceSession.LoadLevel = RaceSessionExitTests.DefaultLoadLevel;
            ILevelLoads saved = GameFlowBehaviour.Levels;
            var loads = new RecordedLoads();
            GameFlowBehaviour.Levels = loads;
            try
            {
                RaceSession.LoadLevel("garage", new[] { "garage_sky" }, false, false);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "no scheduler to load garage from"));
                GameObject scheduler = RaceFixture.Make("scheduler");
                scheduler.AddComponent<CoroutineScheduler>();
                RaceSession.LoadLevel("garage", new[] { "garage_sky" }, false, false);
                Frames.Run(4);
                CollectionAssert.AreEqual(new[] { GameFlowBehaviour.IntermediateLevel, "garage", "+garage_sky" }, loads.loads);
                Assert.IsNotNull(scheduler.GetComponent<GameFlowBehaviour>());
            }
            finally
            {
                GameFlowBehaviour.Levels = saved;
            }
        }
    }
}
