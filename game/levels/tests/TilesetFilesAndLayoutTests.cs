using System.Collections;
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
        GameObject rival;
        RaceSession session;
        readonly List<GameObject> track = new List<GameObject>();

        // A road piece 30 units long: its lane group, a lane at each x with
        // nodes 10 units apart, and the socket at the far end.
        static GameObject Piece(string name, float z, params float[] lanes)
        {
            GameObject piece = RaceFixture.Make(name);
            var group = piece.AddComponent<SplineGroup>();
            for (int i = 0; i < lanes.Length; ++i)
            {
                var laneObject = new GameObject("Lane" + i);
                laneObject.transform.parent = piece.transform;
                var lane = laneObject.AddComponent<Spline>();
                lane.id = i;
                lane.group = group;
                var nodes = new List<SplineNode>();
                for (int j = 0; j < 3; ++j)
                {
                    var nodeObject = new GameObject("Node" + (j + 1));
                    nodeObject.transform.parent = laneObject.transform;
                    nodeObject.transform.localPosition = new Vector3(lanes[i], 0f, 10f * j);
                    var node = nodeObject.AddComponent<SplineNode>();
                    node.spline = lane;
                    node.number = j + 1;
                    nodes.Add(node);
                }
                lane.AppendNodes(nodes);
            }
            group.CollectSplines();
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
            session = RaceSessionTests.MakeSession();
            GameObject road = RaceFixture.Make("road");
            spawner = road.AddComponent<SegmentSpawner>();
            spawner.keepCount = 20;
            path = road.AddComponent<TrackPath>();
            layout = road.AddComponent<SpawnerTrackLayout>();
            layout.trackPath = path;
            track.Clear();
            for (int i = 0; i < 4; ++i)
            {
                GameObject piece = Piece("Old", 30f * i, -1.5f, 1.5f);
                spawner.AddSpawned(piece);
                path.segments.Add(piece.GetComponent<SplineGroup>());
                track.Add(piece);
            }
            player = RaceFixture.Make("player");
            player.transform.position = new Vector3(-1.5f, 0f, 35f);
            RaceSession.PlayerObject = player;
            rival = RaceFixture.Make("rival");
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

        // The piece the last racer rides on goes with every piece after it;
        // only those behind every racer stay.
        [TestCase(10f, 35f, 0)]
        [TestCase(40f, 35f, 1)]
        [TestCase(65f, 70f, 2)]
        [TestCase(95f, 91f, 3)]
        public void ClearingDropsThePieceTheLastRacerRidesOnAndEveryPieceAfterIt(float rivalZ, float playerZ, int kept)
        {
            rival.transform.position = new Vector3(1.5f, 0f, rivalZ);
            player.transform.position = new Vector3(-1.5f, 0f, playerZ);
            layout.ClearPieces(true);
            CollectionAssert.AreEqual(track.GetRange(0, kept), spawner.spawned);
            CollectionAssert.AreEqual(track.GetRange(0, kept).ConvertAll(p => p.GetComponent<SplineGroup>()), path.segments);
        }

        [Test]
        public void ClearingWithoutRacersDropsEveryPieceAndPutsThemAwayWhenNotReleased()
        {
            session.racers.Clear();
            RaceSession.PlayerObject = null;
            layout.ClearPieces(false);
            Assert.AreEqual(0, spawner.spawned.Count);
            Assert.AreEqual(0, path.segments.Count);
            foreach (GameObject piece in track)
                Assert.IsFalse(piece.activeSelf, piece.name + " put away");
        }

        // Released pieces vanish at once and are destroyed a piece a frame
        // after, the road ahead of the leader the frame after it went.
        [Test]
        public void ReleasedPiecesAreHiddenAtOnceAndDestroyedAPieceAFrame()
        {
            layout.ClearPieces(true);
            Assert.IsFalse(track[0].activeSelf || track[1].activeSelf, "the road under the racers is hidden");
            Assert.IsTrue(track[2].activeSelf && track[3].activeSelf, "the road ahead stays for the frame");
            Frames.Run(1);
            Assert.IsTrue(track.TrueForAll(p => p == null || !p.activeSelf));
            Assert.IsFalse(track.TrueForAll(p => p == null), "not all in one frame");
            int frames = 0;
            Assert.IsTrue(Frames.RunUntil(() => { ++frames; return track.TrueForAll(p => p == null); }, 10));
            Assert.GreaterOrEqual(frames, 3, "a piece a frame");
        }

        TilesetTransitionManager HoldDuskSet()
        {
            var manager = RaceFixture.Make("tilesets").AddComponent<TilesetTransitionManager>();
            GameObject dusk = Piece("Dusk", -500f, -1.5f, 1.5f, 4.5f);
            manager.OnObjectsLoaded(new Object[] { dusk, RaceFixture.Make("no piece") }, BundleType.Assets);
            layout.LayoutText = "dusk,Dusk,sequential,1\n";
            return manager;
        }

        static List<string> Laid(List<GameObject> pieces)
        {
            return pieces.ConvertAll(p => p == null ? "none" : p.name + "@" + p.transform.position.z);
        }

        // The new road starts where the last racer's piece did and runs on
        // until two of its pieces lie wholly ahead of the leader.
        [Test]
        public void ARebuildLaysTheNewSetInPlaceOfTheRoadTheRacersRideOn()
        {
            HoldDuskSet();
            rival.transform.position = new Vector3(1.5f, 0f, 40f);
            int errors = FoundationFixture.Logged(0, "");
            layout.ClearPieces(true);
            Assert.IsTrue(FoundationFixture.RunToEnd(layout.RebuildRoutine()));
            Assert.IsTrue(Frames.RunUntil(() => !layout.Laying));

            CollectionAssert.AreEqual(new[] { "Old@0", "Dusk@30", "Dusk@60", "Dusk@90" }, Laid(spawner.spawned));
            Assert.AreEqual(1, spawner.prefabs.Count, "only the set's pieces");
            Assert.AreEqual(4, path.segments.Count, "the new pieces join the track path");
            Assert.AreSame(track[0], layout.GetPiece(0), "the piece before the new road");
            Assert.AreSame(spawner.spawned[1], layout.GetPiece(1), "the start piece is the new set's first");
            Assert.AreSame(player.transform, layout.FindStartMarker(layout.GetPiece(1)),
                           "the player rides on it already: the race goes on where the player rides");
            Assert.AreEqual(errors, FoundationFixture.Logged(0, ""));
        }

        // With no piece left behind the racers the new road starts where
        // the first piece that went did, not at the spawner.
        [Test]
        public void ARebuildAfterEveryPieceWentStartsWhereTheFirstOneWas()
        {
            HoldDuskSet();
            spawner.transform.position = new Vector3(0f, 0f, -300f);
            layout.ClearPieces(true);
            Assert.IsTrue(FoundationFixture.RunToEnd(layout.RebuildRoutine()));
            Assert.IsTrue(Frames.RunUntil(() => !layout.Laying));

            CollectionAssert.AreEqual(new[] { "Dusk@0", "Dusk@30", "Dusk@60", "Dusk@90" }, Laid(spawner.spawned));
            CollectionAssert.AreEqual(new[] { "none", "Dusk@0", "Dusk@30", "Dusk@60", "Dusk@90" },
                                      Laid(new List<GameObject> { layout.GetPiece(0), layout.GetPiece(1), layout.GetPiece(2),
                                                                  layout.GetPiece(3), layout.GetPiece(4) }));
            Assert.IsNull(spawner.restartAnchor, "a later road goes on after its last piece");
        }

        // A follower whose road went rides on where it is, on its lane of
        // the new piece under it, heading for that lane's next node; so does
        // a racer put away for the moment (knocked out, its continue offered).
        [TestCase(true)]
        [TestCase(false)]
        public void AFollowerOnTheOldRoadRidesOnOnItsLaneOfTheNewOne(bool riding)
        {
            HoldDuskSet();
            // The lanes of a fresh copy are collected by the linker, as in a race.
            spawner.children.Add(spawner.gameObject.AddComponent<SplineLinker>());
            var follower = rival.AddComponent<SplineFollower>();
            follower.nodeReachDistance = 1f;
            Spline oldLane = track[0].GetComponent<SplineGroup>().GetSpline(1);
            follower.node = oldLane.nodes[2];
            follower.spline = oldLane;
            follower.railPosition = rival.transform.position;
            rival.SetActive(riding);
            int errors = FoundationFixture.Logged(0, "");
            layout.ClearPieces(true);
            Assert.IsTrue(FoundationFixture.RunToEnd(layout.RebuildRoutine()));
            Assert.IsTrue(Frames.RunUntil(() => !layout.Laying));

            Spline newLane = spawner.spawned[0].GetComponent<SplineGroup>().GetSpline(1);
            Assert.AreSame(newLane, follower.spline);
            Assert.AreSame(newLane.nodes[2], follower.node, "the node past the one beside it");
            Assert.AreEqual(new Vector3(1.5f, 0f, 10f), rival.transform.position, "it stays where it was");
            Assert.AreEqual(errors, FoundationFixture.Logged(0, ""));
        }

        // A follower riding on an old piece, its lane taken, heading for
        // that node of the lane.
        SplineFollower RidingOn(GameObject racer, GameObject piece, int node = 2)
        {
            var follower = racer.GetComponent<SplineFollower>() ?? racer.AddComponent<SplineFollower>();
            follower.nodeReachDistance = 1f;
            Spline oldLane = piece.GetComponent<SplineGroup>().GetSpline(1);
            follower.node = oldLane.nodes[node];
            follower.spline = oldLane;
            follower.railPosition = racer.transform.position;
            return follower;
        }

        static Spline LaneOf(GameObject piece)
        {
            return piece.GetComponent<SplineGroup>().GetSpline(1);
        }

        // The switch frame lays the road the racers ride on and the piece
        // ahead of the leader and seats the racers on it; the old pieces
        // further ahead stay in sight until the new road reaches them, and
        // a follower out there is seated when its piece is laid.
        [Test]
        public void TheSwitchFrameLaysTheRacersRoadAndTheRestFollowsAPlacementAFrame()
        {
            HoldDuskSet();
            spawner.children.Add(spawner.gameObject.AddComponent<SplineLinker>());
            rival.transform.position = new Vector3(1.5f, 0f, 40f);
            SplineFollower riding = RidingOn(rival, track[1]);
            GameObject ahead = RaceFixture.Make("ahead");
            ahead.transform.position = new Vector3(1.5f, 0f, 95f);
            SplineFollower aheadFollower = RidingOn(ahead, track[3]);
            int errors = FoundationFixture.Logged(0, "");

            layout.ClearPieces(false);
            Assert.IsFalse(track[1].activeSelf, "the piece under the racers goes at once");
            Assert.IsTrue(track[2].activeSelf && track[3].activeSelf, "the road ahead stays in sight");
            CollectionAssert.AreEqual(new[] { "Old@0" }, Laid(spawner.spawned), "only pieces on the track count");

            IEnumerator rebuild = layout.RebuildRoutine();
            Assert.IsTrue(rebuild.MoveNext());
            CollectionAssert.AreEqual(new[] { "Old@0", "Dusk@30", "Dusk@60" }, Laid(spawner.spawned));
            Assert.IsTrue(layout.Laying);
            Assert.IsFalse(track[2].activeSelf, "the old piece the new road covers goes with it");
            Assert.IsTrue(track[3].activeSelf, "the old piece past the new road's end stays");
            Assert.AreSame(LaneOf(spawner.spawned[1]), riding.spline, "the racer rides on in the switch frame");
            Assert.AreSame(LaneOf(track[3]), aheadFollower.spline, "no road under it yet");

            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "Old@0", "Dusk@30", "Dusk@60", "Dusk@90" }, Laid(spawner.spawned));
            Assert.IsFalse(layout.Laying);
            Assert.IsFalse(track[3].activeSelf);
            Assert.AreSame(LaneOf(spawner.spawned[3]), aheadFollower.spline, "seated as its piece is laid");
            Assert.AreEqual(new Vector3(1.5f, 0f, 95f), ahead.transform.position);
            Assert.AreEqual(4, path.segments.Count);
            Assert.AreEqual(errors, FoundationFixture.Logged(0, ""));
            Object.DestroyImmediate(ahead);
        }

        // The switch frame's road reaches past the node the leader heads
        // for and holds a piece starting ahead of the leader; the rest, up
        // to two pieces past that node, follows a piece a frame.
        [TestCase(40f, 1, 2, 1, new[] { "Old@0", "Dusk@30", "Dusk@60", "Dusk@90" })]
        [TestCase(55f, 2, 0, 2, new[] { "Old@0", "Dusk@30", "Dusk@60", "Dusk@90", "Dusk@120" })]
        public void TheSwitchFrameLaysThroughTheLeadersNextNode(float leaderZ, int piece, int node, int frames, string[] road)
        {
            HoldDuskSet();
            spawner.children.Add(spawner.gameObject.AddComponent<SplineLinker>());
            rival.transform.position = new Vector3(1.5f, 0f, leaderZ);
            RidingOn(rival, track[piece], node);
            layout.ClearPieces(true);
            Assert.IsTrue(layout.RebuildRoutine().MoveNext());
            CollectionAssert.AreEqual(new[] { "Old@0", "Dusk@30", "Dusk@60" }, Laid(spawner.spawned));
            for (int frame = 1; frame <= frames; ++frame)
            {
                Assert.IsTrue(layout.Laying, "frame " + frame);
                Frames.Run(1);
                Assert.AreEqual(3 + frame, spawner.spawned.Count, "a placement a frame");
            }
            Assert.IsFalse(layout.Laying);
            CollectionAssert.AreEqual(road, Laid(spawner.spawned));
        }

        // A clearing while the road is still laid cuts the rebuild short:
        // no placement follows, the followers waiting take what is there
        // and the old pieces still in sight go.
        [Test]
        public void AClearingWhileTheRoadIsLaidCutsTheRebuildShort()
        {
            HoldDuskSet();
            layout.aheadCount = 3;
            spawner.children.Add(spawner.gameObject.AddComponent<SplineLinker>());
            rival.transform.position = new Vector3(1.5f, 0f, 40f);
            GameObject ahead = RaceFixture.Make("ahead");
            ahead.transform.position = new Vector3(1.5f, 0f, 95f);
            SplineFollower aheadFollower = RidingOn(ahead, track[3]);
            layout.ClearPieces(false);
            Assert.IsTrue(layout.RebuildRoutine().MoveNext());
            Assert.IsTrue(track[3].activeSelf);
            GameObject lastLaid = spawner.spawned[spawner.spawned.Count - 1];

            layout.ClearPieces(false);
            Assert.IsFalse(layout.Laying);
            Assert.IsFalse(track[3].activeSelf, "the old road still in sight goes");
            Assert.AreSame(LaneOf(lastLaid), aheadFollower.spline, "seated on the last piece laid");
            int count = spawner.spawned.Count;
            Frames.Run(3);
            Assert.AreEqual(count, spawner.spawned.Count, "no placement after the cut");
            Object.DestroyImmediate(ahead);
        }

        // With no rebuild after the clearing, the old pieces ahead go the
        // next frame; with no racer at all every piece goes at once.
        [Test]
        public void WithoutARebuildTheRoadAheadGoesTheNextFrame()
        {
            layout.ClearPieces(false);
            Assert.IsTrue(track[2].activeSelf && track[3].activeSelf);
            Frames.Run(1);
            foreach (GameObject piece in track)
                Assert.IsFalse(piece.activeSelf, piece.name + "@" + piece.transform.position.z + " put away");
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
