using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;
using BundleType = TilesetTransitionManager.BundleType;

namespace Game.Tests
{
    [TestFixture]
    public class TilesetBundleFilesTests : RaceTest
    {
        string folder;
        TilesetBundleFiles loader;
        readonly List<string> answers = new List<string>();

        [SetUp]
        public void Begin()
        {
            TilesetServices.Clear();
            answers.Clear();
            folder = Path.Combine(Path.GetTempPath(), "tilesets-" + System.Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            loader = RaceFixture.Make("tile-set loader").AddComponent<TilesetBundleFiles>();
            loader.folder = folder;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            TilesetServices.Clear();
            AssetBundleLoader.UnloadAllBundles();
            AssetBundleLoader.ResetState();
            Directory.Delete(folder, true);
        }

        void AskForEveryPart(string tileset)
        {
            loader.RequestObject(tileset, BundleType.Skybox, (o, kind) => answers.Add("object " + kind), false);
            loader.RequestObject(tileset, BundleType.Layout, (o, kind) => answers.Add("object " + kind), false);
            loader.RequestObjects(tileset, BundleType.Lightmaps, (o, kind) => answers.Add("objects " + kind), true);
            loader.RequestMaterials(tileset, (o, kind) => answers.Add("materials"));
            loader.RequestObjects(tileset, BundleType.Assets, (o, kind) => answers.Add("objects " + kind), false);
            loader.RequestContentBundle(tileset, bundle => answers.Add("bundle"));
        }

        [Test]
        public void TheLoaderIsTheTransitionsLoaderWhileItLives()
        {
            Assert.AreSame(loader, TilesetServices.Loader);
            Assert.AreEqual(Path.Combine(folder, "dusk.bundle"), loader.PathOf("dusk"));
            Object.DestroyImmediate(loader);
            Assert.IsNull(TilesetServices.Loader);
        }

        [Test]
        public void AMissingBundleIsNamedInOneErrorAndAnswersNoPart()
        {
            AskForEveryPart("dusk");
            Frames.Run(5);
            AskForEveryPart("dusk");
            Frames.Run(5);
            CollectionAssert.IsEmpty(answers);
            Assert.AreEqual(1, FoundationFixture.Logged(0, loader.PathOf("dusk") + " is missing"));
        }

        // The asset-bundle loader reads the file and names it in the one
        // error; the tile-set loader says what the set's loss means.
        [Test]
        public void ADamagedBundleIsNamedInOneErrorAndAnswersNoPart()
        {
            File.WriteAllText(loader.PathOf("dusk"), "no bundle at all, only text");
            AskForEveryPart("dusk");
            Frames.Run(5);
            CollectionAssert.IsEmpty(answers);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "AssetBundleLoader: " + loader.AddressOf("dusk")));
            Assert.AreEqual(1, FoundationFixture.Logged(0, ""));
            Assert.AreEqual(1, FoundationFixture.Logged(3, loader.PathOf("dusk") + " is damaged; the track keeps its tile set"));
            Assert.IsFalse(AssetBundleLoader.registry.ContainsKey(AssetBundleLoader.BundleKey(loader.AddressOf("dusk"), 1)));
        }

        // A set read through the asset-bundle loader stays in its registry;
        // the track's own set outlives the change to another set (here one
        // that is missing) and goes with the tile-set loader.
        [Test]
        public void TheTracksSetStaysInTheRegistryUntilTheLoaderGoes()
        {
            File.WriteAllBytes(loader.PathOf("race"), BundleProbe.BundleBytes(0));
            AssetBundle track = null;
            bool answered = false;
            loader.RequestTrackBundle("race", b => { track = b; answered = true; });
            Assert.IsTrue(Frames.RunUntil(() => answered));
            Assert.IsNotNull(track);
            string address = loader.AddressOf("race");
            Assert.AreSame(track, AssetBundleLoader.GetLoadedBundle(address, TilesetBundleFiles.BundleVersion));
            AskForEveryPart("dusk");
            Frames.Run(5);
            Assert.IsTrue(FoundationFixture.RunToEnd(loader.UnloadCachedBundlesRoutine()));
            Assert.IsNotNull(AssetBundleLoader.GetLoadedBundle(address, TilesetBundleFiles.BundleVersion));
            Object.DestroyImmediate(loader);
            Assert.IsFalse(AssetBundleLoader.registry.ContainsKey(AssetBundleLoader.BundleKey(address, 1)));
            Assert.AreEqual(1, FoundationFixture.Logged(0, ""));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "dusk.bundle is missing"));
        }

        // A missing track set is named once, as the race's loss, and answered.
        [Test]
        public void AMissingTrackSetIsNamedOnceAndAnsweredWithNoBundle()
        {
            bool answered = false;
            AssetBundle track = null;
            loader.RequestTrackBundle("race", b => { track = b; answered = true; });
            Assert.IsTrue(Frames.RunUntil(() => answered));
            Assert.IsNull(track);
            Assert.AreEqual(1, FoundationFixture.Logged(0, ""));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "the track's bundle " + loader.PathOf("race") + " is missing; the race does not start"));
        }

        // The transition never completes: the track keeps the set it has and
        // the race is never held for it.
        [Test]
        public void ATransitionToAMissingSetNeverCompletesAndNeverQueuesTheRace()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            TilesetServices.Layout = new TestTrackLayout();
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            manager.StartCoroutine(manager.TransitionRoutine("dusk", true));
            Frames.Run(10);
            Assert.IsFalse(manager.IsComplete());
            Assert.AreEqual(0, session.startSequencesQueued);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "TilesetBundleFiles:"));
        }
    }

    [TestFixture]
    public class SpawnerTrackLayoutTests : RaceTest
    {
        SegmentSpawner spawner;
        SpawnerTrackLayout layout;
        TrackPath path;
        GameObject player;
        readonly List<GameObject> track = new List<GameObject>();

        // A road piece 30 units long: its lane group, a lane at each x with
        // its first node, and the socket at the far end.
        static GameObject Piece(string name, float z, params float[] lanes)
        {
            GameObject piece = RaceFixture.Make(name);
            piece.AddComponent<SplineGroup>();
            for (int i = 0; i < lanes.Length; ++i)
            {
                var lane = new GameObject("Lane" + i);
                lane.transform.parent = piece.transform;
                var node = new GameObject("Node1");
                node.transform.parent = lane.transform;
                node.transform.localPosition = new Vector3(lanes[i], 0f, 0f);
            }
            var socket = new GameObject(SegmentSpawner.SocketName);
            socket.transform.parent = piece.transform;
            socket.transform.localPosition = new Vector3(0f, 0f, 30f);
            piece.transform.position = new Vector3(0f, 0f, z);
            return piece;
        }

        [SetUp]
        public void Begin()
        {
            TilesetServices.Clear();
            RaceSession session = RaceSessionTests.MakeSession();
            GameObject road = RaceFixture.Make("road");
            spawner = road.AddComponent<SegmentSpawner>();
            spawner.keepCount = 20;
            path = road.AddComponent<TrackPath>();
            layout = road.AddComponent<SpawnerTrackLayout>();
            layout.trackPath = path;
            track.Clear();
            for (int i = 0; i < 4; ++i)
            {
                GameObject piece = Piece("Old", 30f * i, -1.5f);
                spawner.AddSpawned(piece);
                path.segments.Add(piece.GetComponent<SplineGroup>());
                track.Add(piece);
            }
            player = RaceFixture.Make("player");
            player.transform.position = new Vector3(-1.5f, 0f, 35f);
            RaceSession.PlayerObject = player;
            GameObject rival = RaceFixture.Make("rival");
            rival.transform.position = new Vector3(1.5f, 0f, 10f);
            session.racers.Add(rival);
            session.racers.Add(player);
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject piece in spawner.spawned)
                if (piece != null)
                    Object.DestroyImmediate(piece);
            RaceSession.PlayerObject = null;
            TilesetServices.Clear();
        }

        [Test]
        public void TheLayoutIsTheTransitionsLayoutManagerOverItsSpawner()
        {
            Assert.AreSame(layout, TilesetServices.Layout);
            Assert.AreSame(spawner, layout.spawner);
            Assert.AreSame(track[1], layout.GetPiece(1), "before a rebuild the pieces are the spawner's");
            Assert.IsNull(layout.GetPiece(9));
        }

        [Test]
        public void ClearingDropsOnlyThePiecesAheadOfTheLeader()
        {
            layout.ClearPieces(true);
            CollectionAssert.AreEqual(new[] { track[0], track[1] }, spawner.spawned);
            CollectionAssert.AreEqual(new[] { track[0].GetComponent<SplineGroup>(), track[1].GetComponent<SplineGroup>() },
                                      path.segments);
        }

        [Test]
        public void ARebuildLaysTheNewSetsPiecesAfterTheLeadersPieceAndTheRaceGoesOnWhereThePlayerIs()
        {
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            GameObject dusk = Piece("Dusk", -500f, -4.5f, -1.2f, 4.5f);
            manager.OnObjectsLoaded(new Object[] { dusk, RaceFixture.Make("no piece") }, BundleType.Assets);
            layout.LayoutText = "dusk,Dusk,sequential,1\n";
            layout.ClearPieces(true);
            Assert.IsTrue(FoundationFixture.RunToEnd(layout.RebuildRoutine()));

            List<string> laid = spawner.spawned.ConvertAll(p => p.name + "@" + p.transform.position.z);
            CollectionAssert.AreEqual(new[] { "Old@0", "Old@30", "Dusk@60", "Dusk@90" }, laid);
            CollectionAssert.AreEqual(new[] { dusk }, spawner.prefabs, "only the set's pieces");
            Assert.AreEqual(4, path.segments.Count, "the new pieces join the track path");
            Assert.AreSame(track[1], layout.GetPiece(0), "the leader's piece");
            Assert.AreSame(spawner.spawned[2], layout.GetPiece(1), "the start piece is the new set's first");
            Assert.IsNull(layout.FindStartMarker(layout.GetPiece(1)), "not before the player is on it");
            player.transform.position = new Vector3(-1.5f, 0f, 61f);
            Assert.AreSame(player.transform, layout.FindStartMarker(layout.GetPiece(1)), "the race goes on where the player rides");
        }

        [Test]
        public void ARebuildWithoutALayoutOrWithABrokenOneLaysNothing()
        {
            LogProbe.LogStart();
            Assert.IsTrue(FoundationFixture.RunToEnd(layout.RebuildRoutine()));
            layout.LayoutText = "one,field\n";
            Assert.IsTrue(FoundationFixture.RunToEnd(layout.RebuildRoutine()));
            int missing = FoundationFixture.Logged(0, "no layout to rebuild the track from");
            int broken = FoundationFixture.Logged(0, "the layout is no sequence table");
            LogProbe.LogStop();
            Assert.AreEqual(4, spawner.spawned.Count);
            Assert.AreEqual(1, missing);
            Assert.AreEqual(1, broken);
        }
    }
}
