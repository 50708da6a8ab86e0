using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The world-section manager placing sections made in code: each piece
    // has an art holder, a template with a lane socket (two lanes of three
    // nodes) and an anchor 60 units ahead.
    [TestFixture]
    public class WorldSectionSceneTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<string> unloaded = new List<string>();
        IndexedChoice choice;

        [SetUp]
        public void Begin()
        {
            unloaded.Clear();
            EventBus.Clear();
            LaneServices.Reset();
            LaneServices.UnloadBundle = (name, all) => unloaded.Add(name + (all ? " all" : ""));
            LaneServices.LoadBundles = (definition, names, placed) => placed(Piece(names.first), names);
            objects.Make("scheduler").AddComponent<CoroutineScheduler>();
            choice = objects.Make("world").AddComponent<IndexedChoice>();
            SceneProbe.LoopRunFrames(1, 0.02f);
        }

        [TearDown]
        public void End()
        {
            SceneProbe.LogStop();
            RaceSession.PlayerObject = null;
            TilesetServices.Clear();
            if (IndexedChoice.Exists)
                IndexedChoice.Instance.ClearSections(false);
            LaneServices.Reset();
            objects.DestroyAll(true);
            SceneProbe.LoopRunFrames(2, 0.02f);
        }

        GameObject Child(GameObject parent, string name, Vector3 local)
        {
            var o = new GameObject(name);
            o.transform.parent = parent.transform;
            o.transform.localPosition = local;
            return o;
        }

        SectionRecord Piece(string artName)
        {
            GameObject art = objects.Make(artName);
            art.AddComponent<SectionContent>();
            GameObject template = objects.Make("Piece");
            Child(template, FramedInstantiator.AnchorName, new Vector3(0, 0, 60));
            GameObject socket = Child(template, FramedInstantiator.SocketName, Vector3.zero);
            socket.AddComponent<SplineGroup>();
            for (int k = 0; k < 2; ++k)
            {
                GameObject laneObject = Child(socket, "Lane" + (k + 1), Vector3.zero);
                var lane = laneObject.AddComponent<Spline>();
                lane.id = k;
                var nodes = new List<SplineNode>();
                for (int j = 0; j < 3; ++j)
                {
                    var node = Child(laneObject, "Node" + (j + 1), new Vector3(k * 4, 0, j * 20)).AddComponent<SplineNode>();
                    node.number = j + 1;
                    nodes.Add(node);
                }
                lane.AppendNodes(nodes);
            }
            return new SectionRecord { firstObject = art, secondObject = template };
        }

        SectionDefinition Definition(int i)
        {
            var d = new SectionDefinition { name = "s" + i, bundleName = "Art" + i };
            d.pieces.Add("Sec" + i);
            d.Prepare();
            return d;
        }

        void RunUntilPlaced()
        {
            for (int i = 0; i < 400; ++i)
            {
                SceneProbe.LoopRunFrames(1, 0.02f);
                if (!choice.IsPlacing && !CoroutineScheduler.Instance.IsChannelBusy(IndexedChoice.PlacementChannel)
                    && !IndexedChoice.GroupRegistry.IsBusy)
                    break;
            }
            SceneProbe.LoopRunFrames(30, 0.02f);
        }

        [Test]
        public void TheSixthSectionRemovesTheOldestAndUnloadsItsBundles()
        {
            for (int i = 0; i < 5; ++i)
            {
                choice.ApplyEnvironment(Definition(i));
                RunUntilPlaced();
            }
            Assert.AreEqual(5, choice.LiveSectionCount);
            Assert.AreEqual(5, IndexedChoice.GroupRegistry.Groups.Count);
            CollectionAssert.IsEmpty(unloaded);
            GameObject oldest = GameObject.Find("Sec0");
            Assert.IsNotNull(oldest);

            choice.ApplyEnvironment(Definition(5));
            RunUntilPlaced();
            Assert.AreEqual(5, choice.LiveSectionCount);
            CollectionAssert.AreEqual(new[] { "art0 all", "sec0 all" }, unloaded);
            Assert.IsTrue(oldest == null, "the oldest section is destroyed");
            Assert.AreEqual(0, choice.NameCount("Art0"));
            Assert.AreEqual(1, choice.NameCount("Art5"));
        }

        [Test]
        public void PlacedSectionsFollowTheAnchorsAndChainTheirLanes()
        {
            for (int i = 0; i < 3; ++i)
            {
                choice.ApplyEnvironment(Definition(i));
                RunUntilPlaced();
            }
            GameObject second = GameObject.Find("Sec1");
            Assert.IsNotNull(second);
            Assert.AreEqual(60f, second.transform.position.z, 1e-3f);

            List<SplineGroup> groups = IndexedChoice.GroupRegistry.Groups;
            Assert.AreEqual(3, groups.Count);
            Assert.IsTrue(groups[1].transform.IsChildOf(second.transform));
            Spline lane = groups[0].GetSpline(1);
            Assert.IsTrue(lane.GetFirstNode().transform.IsChildOf(groups[0].transform), "a copy's nodes are its own");
            SplineNode across = lane.GetLastNode().GetNextNode(false, false);
            Assert.AreSame(groups[1].GetSpline(1).GetFirstNode(), across);
            Assert.AreSame(groups[0], SplineGroup.GetActiveGroup());
            Assert.AreEqual(second, choice.FindSectionForGroup(groups[1].gameObject));
            Assert.AreEqual(groups[1].gameObject, choice.FindGroupForSection(second));
        }

        // The race's set-up reads the track through this layout: its pieces
        // are the live sections, oldest first, and a piece's start is the
        // player once it stands on or past the piece's start.
        [Test]
        public void TheSectionLayoutsPiecesAreTheLiveSectionsWhereThePlayerStarts()
        {
            TilesetServices.Clear();
            var layout = objects.Make("layout").AddComponent<SectionTrackLayout>();
            Assert.AreSame(layout, TilesetServices.Layout);
            Assert.IsNull(layout.GetPiece(0), "nothing laid yet");
            for (int i = 0; i < 2; ++i)
            {
                choice.ApplyEnvironment(Definition(i));
                RunUntilPlaced();
            }
            GameObject first = layout.GetPiece(0);
            GameObject second = layout.GetPiece(1);
            Assert.AreEqual("Sec0", first.name);
            Assert.AreEqual("Sec1", second.name);
            Assert.IsNull(layout.GetPiece(2));
            Assert.IsNull(layout.GetPiece(-1));

            Assert.IsNull(layout.FindStartMarker(first), "no player, no start");
            GameObject player = objects.Make("player");
            RaceSession.PlayerObject = player;
            player.transform.position = new Vector3(1.5f, 0f, -0.5f);
            Assert.IsNull(layout.FindStartMarker(first), "short of the first section");
            player.transform.position = new Vector3(1.5f, 0f, 0f);
            Assert.AreSame(player.transform, layout.FindStartMarker(first), "at the first section's start, the grid");
            Assert.IsNull(layout.FindStartMarker(second), "the next section not reached");
            player.transform.position = new Vector3(1.5f, 0f, 61f);
            Assert.AreSame(player.transform, layout.FindStartMarker(second));
            Assert.IsNull(layout.FindStartMarker(null));

            // Its rebuild lays nothing and the sections under the racers stay.
            layout.ClearPieces(true);
            System.Collections.IEnumerator rebuild = layout.RebuildRoutine();
            while (rebuild.MoveNext())
            {
            }
            Assert.AreEqual(2, choice.LiveSectionCount);
        }

        // The layout fills the set-up's slot unless another layout holds it
        // and empties it as it goes.
        [Test]
        public void TheSectionLayoutTakesOnlyAnEmptySlot()
        {
            TilesetServices.Clear();
            var held = objects.Make("held").AddComponent<SectionTrackLayout>();
            var other = objects.Make("other").AddComponent<SectionTrackLayout>();
            Assert.AreSame(held, TilesetServices.Layout);
            Object.DestroyImmediate(other.gameObject);
            Assert.AreSame(held, TilesetServices.Layout, "another layout's going leaves the slot");
            Object.DestroyImmediate(held.gameObject);
            Assert.IsNull(TilesetServices.Layout);
        }

        [Test]
        public void FogIsSetForTheFirstSectionOnly()
        {
            var fogs = new List<string>();
            System.Action<Color, float> saved = IndexedChoice.ApplyFog;
            IndexedChoice.ApplyFog = (c, d) => fogs.Add(string.Format("{0:0.0} {1:0.0} {2:0.0} {3:0.0}", c.r, c.g, c.b, d));
            try
            {
                choice.SelectWorldText("w", "{\"name\":\"w\",\"fogRed\":1.0,\"fogGreen\":0.0,\"fogBlue\":0.0,\"fogDensity\":0.5}");
                choice.ApplyEnvironment(Definition(0));
                choice.ApplyEnvironment(Definition(1));
                RunUntilPlaced();
                CollectionAssert.AreEqual(new[] { "1.0 0.0 0.0 0.5" }, fogs);
                choice.ClearSections(false);
                choice.ApplyEnvironment(Definition(2));
                RunUntilPlaced();
                Assert.AreEqual(2, fogs.Count, "again after a clear");
            }
            finally
            {
                IndexedChoice.ApplyFog = saved;
            }
        }
    }
}
