using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SequenceGroupTests
    {
        // Counts the draws, to show when a group shuffles.
        sealed class CountingRandom : System.Random
        {
            public int draws;

            public CountingRandom() : base(7)
            {
            }

            public override int Next()
            {
                ++draws;
                return base.Next();
            }
        }

        [Test]
        public void AShuffledCycleShufflesAtTheFirstPickOfEachVisitOnly()
        {
            var group = new SequenceGroup { Mode = SequenceGroup.ShuffledCycle, Count = 6 };
            foreach (string item in new[] { "a", "b", "c" })
                group.AddItem(item);
            var random = new CountingRandom();
            for (int visit = 0; visit < 2; ++visit)
            {
                var picks = new List<string>();
                var draws = new List<int>();
                while (!group.IsExhausted)
                {
                    int before = random.draws;
                    picks.Add(group.Next(random));
                    draws.Add(random.draws - before);
                }
                CollectionAssert.AreEqual(new[] { 3, 0, 0, 0, 0, 0 }, draws);
                CollectionAssert.AreEquivalent(new[] { "a", "a", "b", "b", "c", "c" }, picks);
                CollectionAssert.AreEqual(picks.GetRange(0, 3), picks.GetRange(3, 3));
                group.Reset();
            }
        }

        [Test]
        public void EachModeMakesOnePickPerVisitWithCountZero()
        {
            foreach (int mode in new[] { SequenceGroup.Sequential, SequenceGroup.ShuffledCycle, SequenceGroup.RandomPick })
            {
                var group = new SequenceGroup { Mode = mode, Count = 0 };
                group.AddItem("only");
                Assert.AreEqual("only", group.Next(new System.Random(1)));
                Assert.IsTrue(group.IsExhausted, "mode " + mode);
            }
        }

        [Test]
        public void ASequentialGroupCountingBeyondItsItemsStartsOver()
        {
            var group = new SequenceGroup { Mode = SequenceGroup.Sequential, Count = 5 };
            foreach (string item in new[] { "a", "b" })
                group.AddItem(item);
            var picks = new List<string>();
            while (!group.IsExhausted)
                picks.Add(group.Next(null));
            CollectionAssert.AreEqual(new[] { "a", "b", "a", "b", "a" }, picks);
        }

        [Test]
        public void TheTableStartsGroupsAtLinesWithAModeAndFillsThemWithEveryLine()
        {
            LogProbe.LogStart();
            try
            {
                List<SequenceGroup> groups = SegmentSpawner.ParseTable(
                    "intro,A,sequential,2\n,B,,9\n  \r\nmain,C,shuffle,\nspare,D,,\nodd,E,sideways,1\n");
                Assert.AreEqual(3, groups.Count);
                CollectionAssert.AreEqual(new[] { "A", "B" }, groups[0].Items);
                Assert.AreEqual(2, groups[0].Count);
                Assert.AreEqual("main", groups[1].Name);
                Assert.AreEqual(SequenceGroup.ShuffledCycle, groups[1].Mode);
                Assert.AreEqual(0, groups[1].Count);
                CollectionAssert.AreEqual(new[] { "C", "D" }, groups[1].Items);
                Assert.AreEqual(SequenceGroup.Sequential, groups[2].Mode);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                StringAssert.Contains("sideways", LogProbe.LogEntryMessage(0));
            }
            finally
            {
                LogProbe.LogStop();
            }
        }
    }

    [TestFixture]
    public class SegmentSpawnerTests
    {
        TestObjects objects;
        SegmentSpawner spawner;

        [SetUp]
        public void Begin()
        {
            objects = new TestObjects();
            MultiplayerState.Release();
            LogProbe.LogStart();
            spawner = objects.Make("track").AddComponent<SegmentSpawner>();
            spawner.SetSeed(5);
            spawner.keepCount = 10;
            foreach (string name in new[] { "B", "A", "A_M" })
                spawner.AddPrefab(Piece(name));
            LogProbe.LogStop();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            MultiplayerState.Release();
            foreach (GameObject piece in spawner.spawned)
                Object.DestroyImmediate(piece);
            foreach (List<GameObject> pooled in spawner.pool.Values)
                foreach (GameObject piece in pooled)
                    Object.DestroyImmediate(piece);
            objects.DestroyAll(true);
        }

        // A piece 10 units long with its socket at the far end.
        GameObject Piece(string name)
        {
            GameObject piece = objects.Make(name);
            var socket = new GameObject(SegmentSpawner.SocketName);
            socket.transform.parent = piece.transform;
            socket.transform.localPosition = new Vector3(0f, 0f, 10f);
            return piece;
        }

        static void Place(SegmentSpawner spawner, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                IEnumerator routine = spawner.SpawnRoutine();
                while (routine.MoveNext())
                {
                }
            }
        }

        List<string> Names()
        {
            return spawner.spawned.ConvertAll(p => p.name + "@" + p.transform.position.z);
        }

        [Test]
        public void PiecesChainAtSocketsAndTheLastGroupWithoutLoopingDisablesTheSpawner()
        {
            spawner.LoadTable("first,A,sequential,2\n,B,,\nlast,B,sequential,1\n");
            spawner.loop = false;
            int before = SegmentSpawner.SpawnedSegmentCount;
            Place(spawner, 2);
            Assert.AreEqual(before + 2, SegmentSpawner.SpawnedSegmentCount, "every placement counts");
            Assert.IsTrue(spawner.enabled);
            Place(spawner, 1);
            CollectionAssert.AreEqual(new[] { "A@0", "B@10", "B@20" }, Names());
            Assert.IsFalse(spawner.enabled);
        }

        [Test]
        public void WithoutATableAPlacementLogsAndPlacesNothing()
        {
            Place(spawner, 1);
            Assert.AreEqual(0, spawner.spawned.Count);
            Assert.AreEqual(1, ErrorLog.Count());
        }

        [Test]
        public void LoopingReturnsToTheFirstGroup()
        {
            spawner.LoadTable("first,A,sequential,1\nlast,B,sequential,1\n");
            Place(spawner, 3);
            CollectionAssert.AreEqual(new[] { "A@0", "B@10", "A@20" }, Names());
            Assert.IsTrue(spawner.enabled);
        }

        [Test]
        public void PiecesBeyondTheKeepCountArePooledAndReused()
        {
            spawner.LoadTable("one,A,sequential,1\ntwo,B,shuffle,2\n");
            spawner.keepCount = 2;
            Place(spawner, 2);
            GameObject first = spawner.spawned[0];
            Place(spawner, 1);
            Assert.IsFalse(first.activeSelf);
            Assert.AreSame(first, spawner.pool["A"][0]);
            CollectionAssert.AreEqual(new[] { "B@10", "B@20" }, Names());
            Place(spawner, 1);
            Assert.AreSame(first, spawner.spawned[1], "the pooled piece is placed again");
            Assert.IsTrue(first.activeSelf);
            CollectionAssert.AreEqual(new[] { "B@20", "A@30" }, Names());
            Assert.AreEqual(0, spawner.pool["A"].Count);
            Assert.AreEqual(1, spawner.pool["B"].Count);
        }

        // A race's end standing on the road: pieces laid meanwhile pool
        // none, and the road the end stands on stays where it was laid.
        [Test]
        public void WhileTheLaidRoadIsKeptNewPiecesLeaveTheOldestInPlace()
        {
            spawner.LoadTable("one,A,sequential,1\ntwo,B,shuffle,2\n");
            spawner.keepCount = 2;
            Place(spawner, 2);
            GameObject first = spawner.spawned[0];
            spawner.keepLaidPieces = true;
            Place(spawner, 3);
            Assert.IsTrue(first.activeSelf);
            CollectionAssert.AreEqual(new[] { "A@0", "B@10", "B@20", "A@30", "B@40" }, Names());
            Assert.IsEmpty(spawner.pool);
        }

        [Test]
        public void ATableNameWithoutAPrefabIsReportedOnceAndSkipped()
        {
            spawner.LoadTable("main,A,sequential,3\n,Missing,,\n,B,,\n");
            int before = SegmentSpawner.SpawnedSegmentCount;
            Place(spawner, 6);
            CollectionAssert.AreEqual(new[] { "A@0", "B@10", "A@20", "B@30" }, Names());
            Assert.AreEqual(before + 4, SegmentSpawner.SpawnedSegmentCount, "a skipped name places and counts nothing");
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("Missing", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void AMultiplayerSessionTakesTheMultiplayerVariant()
        {
            spawner.LoadTable("main,A_S,sequential,1\n");
            Assert.IsFalse(spawner.HasPrefab("A_S"));
            MultiplayerState.Claim(MultiplayerMode.Bluetooth);
            Assert.IsTrue(spawner.HasPrefab("A_S"));
            Place(spawner, 1);
            CollectionAssert.AreEqual(new[] { "A_M@0" }, Names());
        }

        // What the seed made of the road: each visit of a shuffled group
        // logs its order, in the names laid, once.
        [Test]
        public void EachVisitOfAShuffledGroupLogsTheOrderItLays()
        {
            spawner.LoadTable("main,A_S,shuffle,2\n,B,,\n");
            MultiplayerState.Claim(MultiplayerMode.Bluetooth);
            Place(spawner, 4);
            var orders = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains(" orders main "))
                    orders.Add(LogProbe.LogEntryMessage(i));
            Assert.AreEqual(2, orders.Count, "one line a visit");
            List<string> laid = spawner.spawned.ConvertAll(p => p.name);
            for (int visit = 0; visit < 2; ++visit)
                StringAssert.EndsWith("seed 5 orders main " + laid[2 * visit] + "," + laid[2 * visit + 1], orders[visit]);
            CollectionAssert.AreEquivalent(new[] { "A_M", "B" }, laid.GetRange(0, 2));
        }

        [Test]
        public void PrefabsAreKeptByNameAndRemovedFirstMatchOrFirst()
        {
            var fresh = objects.Make("sorted").AddComponent<SegmentSpawner>();
            fresh.prefabs.AddRange(new[] { Piece("C"), Piece("A") });
            fresh.Awake();
            CollectionAssert.AreEqual(new[] { "A", "C" }, fresh.prefabs.ConvertAll(p => p.name));
            fresh.RemovePrefab("C");
            CollectionAssert.AreEqual(new[] { "A" }, fresh.prefabs.ConvertAll(p => p.name));
            fresh.RemovePrefab("Z");
            Assert.AreEqual(0, fresh.prefabs.Count);
            fresh.RemovePrefab("Z");
        }

        [Test]
        public void AChildWaitsForItsPrefabAndTearsOldPiecesDownOverFrames()
        {
            var child = objects.Make("scenery").AddComponent<SegmentSpawner>();
            child.isChild = true;
            child.SetSeed(3);
            child.keepCount = 2;
            child.batchRoot = objects.Make("batch").transform;
            child.LoadTable("side,Tree,sequential,1\n");
            spawner.children.Add(child);
            spawner.LoadTable("main,A,sequential,1\n");

            Place(spawner, 1);
            Frames.Run(3);
            Assert.AreEqual(0, child.spawned.Count, "waiting for its prefab");

            GameObject tree = Piece("Tree");
            for (int i = 0; i < 3; ++i)
                new GameObject("Branch" + i).transform.parent = tree.transform;
            new GameObject(SegmentSpawner.SideSocketName).transform.parent = tree.transform;
            child.AddPrefab(tree);
            Frames.Run(2);
            Assert.AreEqual(1, child.spawned.Count);
            GameObject firstTree = child.spawned[0];
            Assert.AreSame(child.batchRoot, firstTree.transform.parent);
            Assert.AreEqual(1, child.sockets.Count);
            Assert.IsNull(child.sockets[0].transform.parent, "the side socket is detached");

            Place(spawner, 1);
            Frames.Run(2);
            Place(spawner, 1);
            Frames.Run(2);
            Assert.AreEqual(2, child.spawned.Count);
            Assert.AreEqual(2, child.sockets.Count);
            Assert.IsFalse(firstTree == null, "taken apart a child per frame, not at once");
            Frames.Run(12);
            Assert.IsTrue(firstTree == null);
            foreach (GameObject socket in child.sockets)
                Object.DestroyImmediate(socket);
        }
    }
}
