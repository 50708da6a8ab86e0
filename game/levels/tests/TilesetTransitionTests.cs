using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;
using BundleType = TilesetTransitionManager.BundleType;

namespace Game.Tests
{
    // The tile-set bundle loader: records the requests; the test answers them.
    public sealed class TestTilesetLoader : ITilesetBundleLoader
    {
        public readonly List<string> requests = new List<string>();
        public Action<Object, BundleType> objectDone;
        public Action<Object[], BundleType> objectsDone;
        public Action<Object, BundleType> materialsDone;
        public int purges;
        public int unloads;

        public void RequestObject(string tileset, BundleType kind, Action<Object, BundleType> done, bool flag)
        {
            requests.Add(tileset + ":" + kind);
            objectDone = done;
        }

        public void RequestObjects(string tileset, BundleType kind, Action<Object[], BundleType> done, bool flag)
        {
            requests.Add(tileset + ":" + kind + (flag ? "+" : ""));
            objectsDone = done;
        }

        public void RequestMaterials(string tileset, Action<Object, BundleType> done)
        {
            requests.Add(tileset + ":materials");
            materialsDone = done;
        }

        public void RequestContentBundle(string tileset, Action<AssetBundle> done)
        {
            requests.Add(tileset + ":" + BundleType.ContentBundle);
        }

        public IEnumerator PurgeRoutine(bool bundles, bool objects, bool cache)
        {
            ++purges;
            yield break;
        }

        public IEnumerator UnloadCachedBundlesRoutine()
        {
            ++unloads;
            yield break;
        }

        // Every part of the set arrives; the lightmaps as an empty list.
        public void AnswerAll()
        {
            objectDone(null, BundleType.Skybox);
            objectDone(null, BundleType.Layout);
            objectsDone(new Object[0], BundleType.Lightmaps);
            materialsDone(null, BundleType.Layout);
            objectsDone(new Object[0], BundleType.Assets);
        }
    }

    public sealed class TestTrackLayout : ITrackLayoutManager
    {
        public readonly List<string> calls = new List<string>();

        public void OnLayoutLoaded(TextAsset layout) { calls.Add("layout"); }
        public void ClearPieces(bool release) { calls.Add("clear"); }
        public void SelectByName(string name) { calls.Add("select " + name); }
        public IEnumerator RebuildRoutine() { calls.Add("rebuild"); yield break; }
        public void ClearSplineCache() { calls.Add("splines"); }
        public readonly Dictionary<int, GameObject> pieces = new Dictionary<int, GameObject>();
        public GameObject GetPiece(int number) { GameObject piece; return pieces.TryGetValue(number, out piece) ? piece : null; }
        public Transform FindStartMarker(GameObject piece) { Transform marker = piece.transform.Find("Start"); return marker != null ? marker : piece.transform; }
    }

    [TestFixture]
    public class TilesetTransitionTests : RaceTest
    {
        TilesetTransitionManager manager;
        TestTilesetLoader loader;
        TestTrackLayout layout;
        List<LightmapData[]> handedOver;

        [SetUp]
        public void Begin()
        {
            TilesetServices.Clear();
            loader = new TestTilesetLoader();
            layout = new TestTrackLayout();
            TilesetServices.Loader = loader;
            TilesetServices.Layout = layout;
            handedOver = new List<LightmapData[]>();
            TilesetServices.SetEngineLightmaps = lightmaps => handedOver.Add(lightmaps);
            TilesetTransitionManager.pendingLightmaps = null;
            TilesetTransitionManager.HoldLightmaps = false;
            manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
        }

        [TearDown]
        public void End()
        {
            TilesetServices.Clear();
            TilesetTransitionManager.pendingLightmaps = null;
            TilesetTransitionManager.HoldLightmaps = false;
        }

        [Test]
        public void ATransitionRequestsEveryPartAppliesThemAndQueuesTheRaceStart()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            manager.LayoutSelection = "loop";
            manager.StartCoroutine(manager.TransitionRoutine("city", false));
            CollectionAssert.AreEqual(new[] { "city:Skybox", "city:Layout", "city:Lightmaps", "city:materials", "city:Assets", "city:ContentBundle" },
                                      loader.requests);
            Assert.AreEqual("city", manager.CurrentTileset);
            Frames.Run(3);
            Assert.IsTrue(manager.busy, "waits for the parts");
            Assert.IsEmpty(handedOver);

            manager.StartCoroutine(manager.TransitionRoutine("desert", false));
            Assert.AreEqual(6, loader.requests.Count, "a transition while another runs loads nothing");

            loader.AnswerAll();
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            Assert.AreEqual(1, handedOver.Count, "the lightmaps take effect in the finish step");
            CollectionAssert.AreEqual(new[] { "splines", "clear", "select loop", "rebuild" }, layout.calls);
            Assert.AreEqual(1, loader.unloads);
            Assert.AreEqual(1, session.startSequencesQueued);
        }

        [Test]
        public void ADeferredTransitionWaitsForMarkReady()
        {
            RaceSessionTests.MakeSession();
            manager.StartCoroutine(manager.TransitionRoutine("city", true));
            Assert.Contains("city:Lightmaps+", loader.requests);
            loader.AnswerAll();
            Frames.Run(3);
            Assert.IsTrue(manager.IsComplete());
            Assert.IsFalse(manager.IsReady());
            Assert.IsTrue(manager.busy);
            manager.MarkReady();
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
        }

        [Test]
        public void LoadingTheCurrentNameRequestsNothingAndAppliesAgainUntilReset()
        {
            manager.LoadTileset("city", false);
            loader.AnswerAll();
            manager.ApplyHeldObjects();
            Assert.AreEqual(1, handedOver.Count);
            manager.materialsLoaded = false;
            manager.layoutLoaded = false;

            manager.LoadTileset("city", false);
            Assert.AreEqual(6, loader.requests.Count, "nothing requested");
            Assert.AreEqual(2, handedOver.Count, "every held entry applied again");
            Assert.IsTrue(manager.layoutLoaded);
            Assert.IsFalse(manager.materialsLoaded, "the materials flag keeps its value");

            manager.Reset();
            Assert.AreEqual(string.Empty, manager.CurrentTileset);
            Assert.IsFalse(manager.IsComplete());
            Assert.AreEqual(1, loader.purges);
            manager.LoadTileset("city", false);
            Assert.AreEqual(12, loader.requests.Count, "after a reset the name is requested again");
        }

        // The level switch has asked for the parts; the first transition of
        // the level only waits for them, builds the track and sets up the race.
        [Test]
        public void TheFirstLoadWaitsForThePartsBuildsTheTrackAndQueuesTheRaceOnce()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            manager.LoadTileset("city", false);
            manager.StartCoroutine(manager.TransitionRoutine("city", false, true));
            Assert.AreEqual(6, loader.requests.Count, "nothing requested again");
            Frames.Run(3);
            Assert.IsTrue(manager.busy);
            Assert.IsEmpty(layout.calls, "no track before the parts");

            loader.AnswerAll();
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            CollectionAssert.AreEqual(new[] { "rebuild", "splines" }, layout.calls, "the pieces are not cleared or reselected");
            Assert.AreEqual(1, loader.unloads, "the new bundles committed");
            Assert.AreEqual(1, session.startSequencesQueued);
            Assert.IsFalse(TilesetTransitionManager.FirstLoad);
        }

        [Test]
        public void TheFirstLoadWaitsForTheRaceSessionBeforeQueueingItsSetUp()
        {
            manager.LoadTileset("city", false);
            loader.AnswerAll();
            manager.StartCoroutine(manager.TransitionRoutine("city", false, true));
            Frames.Run(5);
            Assert.IsTrue(manager.busy, "no session yet");
            RaceSession session = RaceSessionTests.MakeSession();
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            Assert.AreEqual(1, session.startSequencesQueued);
        }

        // The level laid the first set's road itself: the first load finds
        // the set in, keeps the road and sets the race up; the next set is
        // asked for in full and its first load would build the track again.
        [Test]
        public void ASetTheLevelLaidLetsTheFirstLoadSetTheRaceUpOnItsOwnRoad()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            manager.TakeLaidTileset("race");
            Assert.AreEqual("race", manager.CurrentTileset);
            Assert.IsTrue(manager.IsComplete());
            manager.StartCoroutine(manager.TransitionRoutine("race", false, true));
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            Assert.IsEmpty(loader.requests);
            CollectionAssert.AreEqual(new[] { "splines" }, layout.calls, "the road stays as laid");
            Assert.AreEqual(1, session.startSequencesQueued);

            layout.calls.Clear();
            manager.StartCoroutine(manager.TransitionRoutine("dusk", false));
            Assert.AreEqual(6, loader.requests.Count, "another set is asked for");
            loader.AnswerAll();
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            Assert.AreEqual(2, session.startSequencesQueued);
            layout.calls.Clear();
            manager.StartCoroutine(manager.TransitionRoutine("dusk", false, true));
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            CollectionAssert.AreEqual(new[] { "rebuild", "splines" }, layout.calls, "a loaded set builds its track");
        }

        [Test]
        public void ResettingForgetsTheSetTheLevelLaid()
        {
            RaceSessionTests.MakeSession();
            manager.TakeLaidTileset("race");
            manager.Reset();
            Assert.AreEqual(string.Empty, manager.CurrentTileset);
            Assert.IsFalse(manager.IsComplete());
            manager.LoadTileset("race", false);
            Assert.AreEqual(6, loader.requests.Count, "the name is asked for as any other");
        }

        // A refused second transition still sets the first-load flag, which the
        // waiting one reads when its parts are in.
        [Test]
        public void ARefusedTransitionWhileTheFirstLoadWaitsTurnsItIntoAnOrdinaryFinish()
        {
            RaceSessionTests.MakeSession();
            manager.LoadTileset("city", false);
            manager.StartCoroutine(manager.TransitionRoutine("city", false, true));
            manager.StartCoroutine(manager.TransitionRoutine("desert", false));
            Assert.AreEqual(6, loader.requests.Count, "the second loads nothing");
            Assert.AreEqual("city", manager.CurrentTileset);
            loader.AnswerAll();
            Assert.IsTrue(Frames.RunUntil(() => !manager.busy));
            CollectionAssert.AreEqual(new[] { "rebuild", "splines", "clear", "rebuild" }, layout.calls);
        }

        [Test]
        public void TheCatalogueServiceIsAStartUpStepWhileItLives()
        {
            LoadStepOrder.ResetToDefaults();
            var service = RaceFixture.Make("catalogue service").AddComponent<EventCatalogService>();
            var steps = new List<ILoadable>();
            LoadStepOrder.Fill(steps);
            Assert.Contains(service, steps);
            Assert.Greater(steps.IndexOf(service), steps.IndexOf(GameDataTables.Startup));
            Assert.IsTrue(FoundationFixture.RunToEnd(service.LoadRoutine()));
            Assert.IsTrue(service.GetLoadResponse().done && service.GetLoadResponse().succeeded,
                          "no stored catalogue still lets the start-up on");
            Object.DestroyImmediate(service.gameObject);
            steps.Clear();
            LoadStepOrder.Fill(steps);
            Assert.IsFalse(steps.Exists(step => step is EventCatalogService));
            LoadStepOrder.ResetToDefaults();
        }

        [Test]
        public void HeldLightmapsReachTheEngineOnlyWhenFlushed()
        {
            TilesetTransitionManager.SetHoldLightmaps(true);
            TilesetTransitionManager.FlushLightmaps();
            Assert.IsEmpty(handedOver, "nothing built: the flush only clears the hold");
            Assert.IsFalse(TilesetTransitionManager.HoldLightmaps);

            TilesetTransitionManager.SetHoldLightmaps(true);
            TilesetTransitionManager.ApplyLightmaps(new Object[0]);
            TilesetTransitionManager.ApplyLightmaps(null);
            Assert.IsEmpty(handedOver);
            Assert.IsNotNull(TilesetTransitionManager.pendingLightmaps);
            TilesetTransitionManager.FlushLightmaps();
            Assert.AreEqual(1, handedOver.Count);
            Assert.AreEqual(0, handedOver[0].Length, "an empty array hands an empty list");
            TilesetTransitionManager.ApplyLightmaps(new Object[0]);
            Assert.AreEqual(2, handedOver.Count, "no longer held");
        }
    }
}
