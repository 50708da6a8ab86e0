using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Records what the level loader asks of the race screen.
    public sealed class TestRaceScreen : IRaceScreen
    {
        public readonly System.Collections.Generic.List<string> calls = new System.Collections.Generic.List<string>();

        public void PlayIntro(object startArgument, System.Action done) { calls.Add("intro " + startArgument); }
        public void Follow(object startArgument, float delay, System.Action done) { calls.Add("follow " + startArgument + " " + delay); }
    }

    // The level switch behind the loading curtain and the curtain fades.
    [TestFixture]
    public class RaceLevelLoaderTests : RaceTest
    {
        TilesetTransitionManager manager;
        TestTilesetLoader tilesets;
        RaceLevelLoader loader;
        EventLog log;
        int afterFades;
        LoadResponse savedCatalog;

        [SetUp]
        public void Begin()
        {
            TilesetServices.Clear();
            tilesets = new TestTilesetLoader();
            TilesetServices.Loader = tilesets;
            TilesetServices.Layout = new TestTrackLayout();
            TilesetServices.SetEngineLightmaps = lightmaps => { };
            manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, @"{""classic"": {""title"": ""t"", ""level"": ""City"", ""music"": ""m""}}");
            CountedItemCatalog.Reset();
            savedCatalog = ContentCatalog.Instance.GetLoadResponse();
            // The loader's start waits for the shared bundles: none here.
            RaceLevelLoader.SharedContentReady = () => false;
            PlayerSaveData data = SaveManager.Data;
            data.selectionName = "classic";
            data.SetSelectedItemId(0, "rider_a");
            data.SetSelectedItemId(1, "board_b");
            loader = RaceFixture.Make("level loader").AddComponent<RaceLevelLoader>();
            loader.loadingCurtain = RaceFixture.Make("curtain").AddComponent<ToolkitSprite>();
            loader.curtainFadeSeconds = 0.2f;
            afterFades = 0;
            loader.afterCurtainFade = () => ++afterFades;
            log = new EventLog(RaceLevelLoader.LevelLoadedEvent, RaceLevelLoader.CurtainEvent);
        }

        [TearDown]
        public void End()
        {
            TilesetServices.Clear();
            RaceLevelLoader.HudBusy = () => false;
            RaceLevelLoader.PrepareSwitch = () => { };
            RaceLevelLoader.SharedContentReady = () => AssetBundleLoader.AreSharedBundlesLoaded;
            RaceLevelLoader.MenuIdle = () => MenuControllerServices.Current != null;
            RaceLevelLoader.ResetRacerSlots = () => { };
            RaceLevelLoader.Screen = null;
            RaceLevelLoader.PiecesLaid = () =>
                SingletonBehaviour<IndexedChoice>.Exists && SingletonBehaviour<IndexedChoice>.Instance.LiveSectionCount > 0;
            RaceLevelLoader.SectionsKnown = () =>
                SingletonBehaviour<IndexedChoice>.Exists && SingletonBehaviour<IndexedChoice>.Instance.Sections.Count > 0;
            RaceSession.firstLoad = false;
            RaceSession.RefreshCompetitors = () => { };
            AnimatorControllerCache.Load = Resources.Load;
            RaceLevelLoader.SetQualityLevel = level => QualitySettings.SetQualityLevel(level, true);
            RaceLevelLoader.EnableFog = () => RenderSettings.fog = true;
            ContentCatalog.Instance.SetLoadResponse(savedCatalog.done, savedCatalog.succeeded, savedCatalog.message);
            CountedItemCatalog.Reset();
            RaceState.Reset();
        }

        // The loader's start waits for the shared bundles, then switches the
        // level; it is done once the menu is idle and the catalogue loaded.
        [Test]
        public void TheStartSwitchesTheLevelOnceTheSharedBundlesAreIn()
        {
            bool shared = false, menuIdle = false;
            int slotResets = 0;
            RaceLevelLoader.SharedContentReady = () => shared;
            RaceLevelLoader.MenuIdle = () => menuIdle;
            RaceLevelLoader.ResetRacerSlots = () => ++slotResets;
            var switching = new EventLog(RaceLevelLoader.SwitchingEvent);
            loader.levelReady = true;
            Frames.Run(5);
            Assert.IsFalse(loader.loading, "no switch before the shared bundles");
            Assert.IsEmpty(tilesets.requests);

            shared = true;
            Frames.Run(2);
            Assert.IsTrue(loader.loading);
            Assert.AreEqual(1, switching.Count(RaceLevelLoader.SwitchingEvent));
            Assert.AreEqual(1, slotResets);
            tilesets.AnswerAll();
            Assert.IsTrue(Frames.RunUntil(() => !loader.loading, 10));
            Assert.AreEqual(1, log.Count(RaceLevelLoader.LevelLoadedEvent));

            ContentCatalog.Instance.SetLoadResponse(true, true, string.Empty);
            Frames.Run(3);
            Assert.IsFalse(loader.sharedContentDone, "the menu is not idle yet");
            menuIdle = true;
            Assert.IsTrue(Frames.RunUntil(() => loader.sharedContentDone, 5));

            // The tile set is current now: the second switch ends at once.
            EventBus.Broadcast(RaceLevelLoader.SwitchRequestEvent);
            Assert.AreEqual(2, switching.Count(RaceLevelLoader.SwitchingEvent));
            Assert.AreEqual(2, log.Count(RaceLevelLoader.LevelLoadedEvent), "a later request switches again");
            Assert.AreEqual(6, tilesets.requests.Count, "without asking for the parts again");
        }

        // The current tile set compares without letter case: no release.
        [TestCase("city", 0)]
        [TestCase("Desert", 1)]
        [TestCase("", 1)]
        public void ASwitchReleasesOnlyAnotherTilesetAndFadesTheCurtainOut(string current, int purges)
        {
            if (current.Length > 0)
            {
                manager.LoadTileset(current, false);
                tilesets.AnswerAll();
                tilesets.requests.Clear();
            }
            loader.StartCoroutine(loader.SwitchLevel());
            Frames.Run(3);
            Assert.IsTrue(loader.loading);
            Assert.AreEqual(purges, tilesets.purges);
            Assert.IsEmpty(tilesets.requests, "nothing loads before the level is ready");
            loader.levelReady = true;
            Frames.Run(2);
            Assert.AreEqual("City:Skybox", tilesets.requests[0]);
            Assert.IsTrue(loader.loading, "waits for the parts");
            tilesets.AnswerAll();
            Assert.IsTrue(Frames.RunUntil(() => !loader.loading, 10));
            Assert.AreEqual(1, log.Count(RaceLevelLoader.LevelLoadedEvent));
            Assert.IsTrue(loader.loadingCurtain.gameObject.activeSelf, "the curtain fades first");
            Assert.IsTrue(Frames.RunUntil(() => !loader.loadingCurtain.gameObject.activeSelf, 20));
            Assert.AreEqual(0f, loader.loadingCurtain.Color.a);
            Assert.AreEqual(1, afterFades);
        }

        // A selection whose item names no tile set races on the one the
        // level laid: nothing is released or asked for, and the track's
        // ready notice lets the switch finish. The loadout check starts the
        // race's counts afresh for the content the race was entered for.
        // items, the level's road laid before the switch (a later request)
        [TestCase("{\"classic\": {\"title\": \"t\", \"music\": \"m\"}}", false)]
        [TestCase("{\"other\": {\"title\": \"t\", \"level\": \"City\"}}", false)]
        [TestCase("{\"classic\": {\"title\": \"t\", \"music\": \"m\"}}", true)]
        public void ASelectionNamingNoTilesetKeepsTheLaidOneAndTheTracksReadyNoticeEndsTheSwitch(string items, bool laidBefore)
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, items);
            CountedItemCatalog.Reset();
            if (laidBefore)
                manager.TakeLaidTileset("tileset_race");
            RaceState.currentContentId = "coast_sprint";
            RaceState.coinsCollected = 12;
            Frames.Run(1);
            loader.StartCoroutine(loader.SwitchLevel());
            Frames.Run(3);
            Assert.AreEqual(0, tilesets.purges, "nothing to release");
            Assert.IsTrue(loader.loading, "waits for the level's road");
            Assert.AreEqual(0, RaceState.coinsCollected);
            Assert.AreEqual("coast_sprint", RaceState.currentContentId);
            Assert.AreEqual("classic", RaceSession.Settings.trackSet);
            Assert.AreEqual("rider_a", RaceSession.Settings.loadout.firstDefinitionId);

            manager.TakeLaidTileset("tileset_race");
            EventBus.Broadcast(AssetSetLoader.TrackReadyEvent);
            Assert.IsTrue(Frames.RunUntil(() => !loader.loading, 10));
            Assert.AreEqual(1, log.Count(RaceLevelLoader.LevelLoadedEvent));
            Assert.IsEmpty(tilesets.requests, "the laid set's parts are not asked for");
            Assert.AreEqual("tileset_race", manager.CurrentTileset);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "the level is up on the tile set tileset_race"));
        }

        // Waits that last the whole race (a curtain that never comes, bundles
        // that never load) make no garbage: each frame's wait is the same one.
        [Test]
        public void TheLoadersWaitsForALaterFrameAreOneInstructionAcrossFrames()
        {
            loader.loadingCurtain = null;
            var waits = new System.Collections.IEnumerator[] { loader.FadeOutLoadingCurtain(), loader.AwaitSharedContent() };
            foreach (System.Collections.IEnumerator wait in waits)
            {
                Assert.IsTrue(wait.MoveNext());
                object first = wait.Current;
                Assert.IsInstanceOf<WaitForEndOfFrame>(first);
                Assert.IsTrue(wait.MoveNext());
                Assert.AreSame(first, wait.Current);
            }
        }

        [Test]
        public void TheCurtainComesDownOnEveryWayOut()
        {
            // The HUD is busy: no fade, but the curtain does not stay.
            RaceLevelLoader.HudBusy = () => true;
            loader.StartCoroutine(loader.FadeOutLoadingCurtain());
            Assert.IsFalse(loader.loadingCurtain.gameObject.activeSelf);
            Assert.AreEqual(1, afterFades);

            // A switch whose set-up fails.
            loader.loadingCurtain.gameObject.SetActive(true);
            RaceLevelLoader.PrepareSwitch = () => { throw new System.InvalidOperationException("no racer"); };
            loader.StartCoroutine(loader.SwitchLevel());
            Frames.Run(2);
            Assert.IsFalse(loader.loadingCurtain.gameObject.activeSelf);
            Assert.AreEqual(2, afterFades);
        }

        [Test]
        public void TheOverlayFadesInAndOutAndAMissingOverlayStillAnswers()
        {
            int done = 0;
            LogProbe.LogStart();
            loader.StartCoroutine(loader.FadeInOverlay(0.2f, () => ++done));
            Assert.AreEqual(1, done);
            Assert.Greater(LogProbe.LogEntryCount(), 0);
            Assert.AreEqual(0, log.Count(RaceLevelLoader.CurtainEvent), "nothing is announced");

            loader.overlayCurtain = RaceFixture.Make("overlay").AddComponent<ToolkitSprite>();
            loader.overlayCurtain.gameObject.SetActive(false);
            loader.StartCoroutine(loader.FadeInOverlay(0.2f, () => ++done));
            Assert.IsTrue(loader.overlayCurtain.gameObject.activeSelf);
            Assert.IsTrue(loader.curtainShown);
            Assert.IsTrue(Frames.RunUntil(() => done == 2, 20));
            Assert.AreEqual(1f, loader.overlayCurtain.Color.a);
            Assert.IsFalse(loader.curtainShown);

            loader.StartCoroutine(loader.FadeOutOverlay(0.1f, 0.2f, () => ++done));
            Frames.Run(4);
            Assert.AreEqual(1f, loader.overlayCurtain.Color.a, "the delay comes first");
            Assert.IsTrue(Frames.RunUntil(() => done == 3, 20));
            Assert.AreEqual(0f, loader.overlayCurtain.Color.a);
            Assert.IsFalse(loader.overlayCurtain.gameObject.activeSelf);
            Assert.AreEqual(2, log.Count(RaceLevelLoader.CurtainEvent));
        }

        // Beside the scene starter the preparation's own events apply the
        // selected item, check the loadout and mark the race prepared: the
        // race starts once, with nothing else marking it.
        [Test]
        public void BesideTheSceneStarterThePreparationAppliesTheItemChecksTheLoadoutAndStartsTheRaceOnce()
        {
            RaceSessionTests.MakeSession();
            var applied = new System.Collections.Generic.List<string>();
            var checkedNames = new System.Collections.Generic.List<string>();
            RaceSceneStarter.ApplyItem = item => applied.Add(item.id);
            RaceSceneStarter.CheckLoadout = (name, refresh) => checkedNames.Add(name + " " + refresh);
            RaceLevelLoader.PiecesLaid = () => true;
            RaceLevelLoader.SectionsKnown = () => true;
            RaceLevelLoader.SetQualityLevel = level => { };
            RaceLevelLoader.EnableFog = () => { };
            AnimatorControllerCache.Load = name => null;
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            RaceFixture.Make(AssetBundleLoader.MainMountName).transform.parent = player.transform;
            RaceLevelLoader.Screen = new TestRaceScreen();
            RaceSceneStarter starter = RaceFixture.Make("starter").AddComponent<RaceSceneStarter>();
            AbstractCoinSpawner.coinPrefab = RaceFixture.Make("coin");
            var started = new EventLog(RaceSession.RaceStarted);
            Frames.Run(1);

            EventBus.Broadcast(RaceLevelLoader.RaceStartEvent);
            Assert.IsTrue(Frames.RunUntil(() => !loader.loading, 60));
            CollectionAssert.AreEqual(new[] { "classic" }, applied);
            CollectionAssert.AreEqual(new[] { "classic 1", "classic 1" }, checkedNames);
            Assert.AreEqual(1, started.Count(RaceSession.RaceStarted));
            Assert.AreEqual(2, RaceSession.racePhase);
            Object.DestroyImmediate(starter.gameObject);
            RaceSceneStarter.ApplyItem = null;
            RaceSceneStarter.CheckLoadout = RaceSceneStarter.DefaultCheckLoadout;
            AbstractCoinSpawner.coinPrefab = null;
        }

        // The preparation waits step by step for the track, the seated racer,
        // the race screen and the prepared flag, then starts the race once.
        [Test]
        public void TheRaceStartPreparesTheRaceStepByStepAndStartsItOnce()
        {
            RaceSessionTests.MakeSession();
            bool pieces = false, sections = false, fog = false;
            int quality = -1;
            RaceLevelLoader.SetQualityLevel = level => quality = level;
            RaceLevelLoader.EnableFog = () => fog = true;
            int refreshes = 0;
            RaceLevelLoader.PiecesLaid = () => pieces;
            RaceLevelLoader.SectionsKnown = () => sections;
            RaceSession.RefreshCompetitors = () => ++refreshes;
            AnimatorControllerCache.Load = name => null;
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            player.riderAnimator = RaceFixture.Make("rider").AddComponent<Animator>();
            player.mountAnimator = RaceFixture.Make("mount").AddComponent<Animator>();
            RaceSession.PlayerObject = player.gameObject;
            RaceFixture.Make(RaceLevelLoader.MenuObjectName);
            var preparations = new EventLog(RaceLevelLoader.PreparationEvents);
            var screen = new TestRaceScreen();
            loader.startArgument = "intro_a";
            loader.racePrepared = true;
            Frames.Run(1);

            EventBus.Broadcast(RaceLevelLoader.RaceStartEvent);
            Assert.IsTrue(loader.loading);
            Assert.IsFalse(loader.racePrepared, "the handler clears the flag first");
            Assert.IsNull(GameObject.Find(RaceLevelLoader.MenuObjectName), "the menu's leftovers go at once");
            Frames.Run(10);
            Assert.AreEqual(0, preparations.entries.Count, "0.25 s first");
            Assert.IsTrue(Frames.RunUntil(() => preparations.entries.Count == 3, 10));
            Assert.IsTrue(RaceSession.firstLoad);

            pieces = true;
            Frames.Run(3);
            Assert.AreEqual(0, FoundationFixture.Logged(3, "the track and the player's racer are in"), "no seat yet");
            RaceFixture.Make(AssetBundleLoader.MainMountName).transform.parent = player.transform;
            Frames.Run(2);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "the track and the player's racer are in"));
            Assert.AreEqual(0, quality);
            RaceLevelLoader.Screen = screen;
            sections = true;
            Assert.IsTrue(Frames.RunUntil(() => screen.calls.Count == 1, 5));
            Assert.AreEqual("intro intro_a", screen.calls[0]);
            Assert.IsTrue(fog);
            Assert.IsTrue(Frames.RunUntil(() => refreshes == 1, 5));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no animator controller named " + RaceSession.CarrierController));

            Frames.Run(5);
            Assert.AreNotEqual(2, RaceSession.racePhase, "waits for the prepared flag");
            Assert.IsTrue(loader.loading);
            // The scene starter's preparation marks the race prepared.
            EventBus.Broadcast(RaceSceneStarter.RacePreparedEvent);
            Assert.IsTrue(Frames.RunUntil(() => !loader.loading, 5));
            Assert.AreEqual(2, RaceSession.racePhase, "the race started");
            CollectionAssert.AreEqual(new[] { "intro intro_a", "follow intro_a 0" }, screen.calls);
        }
    }
}
