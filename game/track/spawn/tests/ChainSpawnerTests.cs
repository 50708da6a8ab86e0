using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ChainSpawnerTests
    {
        TestObjects objects;
        ChainSpawner spawner;

        [SetUp]
        public void Begin()
        {
            objects = new TestObjects();
            GameObject root = objects.Make("chain");
            spawner = root.AddComponent<ChainSpawner>();
            spawner.parent = root.transform;
            Frames.Run(1);
            spawner.Enable();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            Frames.Run(1);
        }

        // A piece 10 units long with its socket at the far end.
        GameObject Prefab(string name)
        {
            GameObject piece = objects.Make(name);
            var socket = new GameObject(ChainSpawner.SocketName);
            socket.transform.parent = piece.transform;
            socket.transform.localPosition = new Vector3(0f, 0f, 10f);
            piece.transform.position = new Vector3(0f, -100f, 0f);
            return piece;
        }

        [Test]
        public void BlankLinesMakeNoRecordAndOnlyTheTextBeforeAColonCounts()
        {
            spawner.ParseListText("straight:ignored\n curve \n\n   \r\nramp");
            var names = spawner.records.ConvertAll(r => r.Name);
            CollectionAssert.AreEqual(new[] { "straight", " curve ", "ramp" }, names);
            Assert.AreEqual("", spawner.records[0].Extra);
        }

        [Test]
        public void TheRepeatLimitStopsTheChainOnceAndKeepsItsPieces()
        {
            GameObject a = Prefab("A");
            spawner.firstPrefab = a;
            spawner.prefabs.Add(a);
            spawner.ParseListText("A\n");
            spawner.maxRepeat = 2;

            spawner.Spawn();
            spawner.Spawn();
            Assert.AreEqual(2, spawner.spawned.Count);
            Assert.AreEqual(new Vector3(0f, 0f, 10f), spawner.spawned[1].transform.position, "placed at the socket");
            Assert.AreEqual(2, spawner.repeatCount);

            spawner.Spawn();
            Assert.AreEqual(2, spawner.spawned.Count);
            Assert.AreEqual(1, ErrorLog.Count());
            spawner.Spawn();
            Assert.AreEqual(1, ErrorLog.Count(), "a stalled chain says so once");
            Assert.AreEqual(2, spawner.spawned.Count);
        }

        [Test]
        public void KeepCountRemovesTheOldestBeforeTheNextPlacement()
        {
            GameObject a = Prefab("A");
            GameObject b = Prefab("B");
            spawner.firstPrefab = a;
            spawner.prefabs.AddRange(new[] { a, b });
            spawner.ParseListText("A\nB");
            spawner.keepCount = 4;
            spawner.initialCount = 4;
            spawner.Prefill();
            Assert.AreEqual(4, spawner.spawned.Count);
            GameObject oldest = spawner.spawned[0];
            GameObject second = spawner.spawned[1];

            spawner.Spawn();
            Assert.AreEqual(4, spawner.spawned.Count);
            Assert.AreSame(second, spawner.spawned[0]);
            Frames.Run(1);
            Assert.IsTrue(oldest == null, "the oldest piece is destroyed");
            Assert.AreEqual(0, ErrorLog.Count());

            spawner.EnsureAhead();
            Assert.AreEqual(4, spawner.spawned.Count, "enough pieces ahead");
        }

        [Test]
        public void MissingPrefabOrInactiveSpawnerPlacesNothing()
        {
            spawner.ParseListText("A");
            spawner.Spawn();
            Assert.AreEqual(0, spawner.spawned.Count);
            Assert.AreEqual(1, ErrorLog.Count());

            spawner.active = false;
            spawner.firstPrefab = Prefab("A");
            spawner.Spawn();
            Assert.AreEqual(0, spawner.spawned.Count);
        }
    }
}
