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
            ChainSpawner.PlayerTransform = () => null;
            spawner = root.AddComponent<ChainSpawner>();
            spawner.parent = root.transform;
            Frames.Run(1);
            spawner.Enable();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            ChainSpawner.PlayerTransform = () => null;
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

        // Set to keep 25 ahead, the chain fills itself once its list is read
        // and then lays a piece a frame until its end is that far ahead of
        // the player; as the player rides on it lays more, dropping its
        // oldest at the keep count, up to its reach when it has one. Without
        // the distance it waits for calls.
        [Test]
        public void AChainWithADistanceAheadKeepsItsEndAheadOfThePlayer()
        {
            GameObject a = Prefab("A");
            GameObject b = Prefab("B");
            spawner.firstPrefab = a;
            spawner.prefabs.AddRange(new[] { a, b });
            spawner.initialCount = 2;
            spawner.keepCount = 5;
            Transform player = objects.Make("player").transform;
            ChainSpawner.PlayerTransform = () => player;

            Frames.Run(2);
            Assert.AreEqual(0, spawner.spawned.Count, "no distance ahead: nothing is placed on its own");

            spawner.aheadDistance = 25f;
            Frames.Run(2);
            Assert.AreEqual(0, spawner.spawned.Count, "nothing before the list is read");

            spawner.ParseListText("A\nB");
            Frames.Run(1);
            Assert.AreEqual(2, spawner.spawned.Count, "filled at once");
            Frames.Run(3);
            Assert.AreEqual(3, spawner.spawned.Count, "one more, to 30 ahead of the player at 0");
            Assert.AreEqual(20f, spawner.spawned[2].transform.position.z, 1e-4f);

            player.position = new Vector3(0f, 0f, 22f);
            Frames.Run(1);
            Assert.AreEqual(4, spawner.spawned.Count, "a piece a frame");
            Frames.Run(3);
            Assert.AreEqual(5, spawner.spawned.Count);
            Assert.AreEqual(40f, spawner.spawned[4].transform.position.z, 1e-4f, "its end 28 ahead");

            GameObject oldest = spawner.spawned[0];
            player.position = new Vector3(0f, 0f, 30f);
            Frames.Run(2);
            Assert.AreEqual(5, spawner.spawned.Count, "the oldest dropped for the new one");
            Assert.IsTrue(oldest == null);
            Assert.AreEqual(50f, spawner.spawned[4].transform.position.z, 1e-4f);

            // Given a reach, its end goes no further along.
            spawner.aheadReach = 60f;
            player.position = new Vector3(0f, 0f, 80f);
            Frames.Run(3);
            Assert.AreEqual(50f, spawner.spawned[4].transform.position.z, 1e-4f, "its end at its reach");
            spawner.aheadReach = 0f;
            Frames.Run(1);
            Assert.AreEqual(60f, spawner.spawned[4].transform.position.z, 1e-4f, "no reach: it goes on");
            Assert.AreEqual(0, ErrorLog.Count());
        }

        // The chain fills once the player is nearer than its distance ahead;
        // a player already past its reach, or none, leaves it empty.
        [Test]
        public void AChainThePlayerHasPassedLaysNothing()
        {
            GameObject a = Prefab("A");
            spawner.firstPrefab = a;
            spawner.prefabs.Add(a);
            spawner.ParseListText("A");
            spawner.initialCount = 2;
            spawner.aheadDistance = 25f;
            spawner.aheadReach = 40f;
            Transform player = null;
            ChainSpawner.PlayerTransform = () => player;
            Frames.Run(2);
            Assert.AreEqual(0, spawner.spawned.Count, "no player");

            player = objects.Make("player").transform;
            player.position = new Vector3(0f, 0f, -25f);
            Frames.Run(2);
            Assert.AreEqual(0, spawner.spawned.Count, "the player still as far as its distance ahead");

            player.position = new Vector3(0f, 0f, 40f);
            Frames.Run(2);
            Assert.AreEqual(0, spawner.spawned.Count, "the player at its reach");

            player.position = new Vector3(0f, 0f, 39f);
            Frames.Run(1);
            Assert.AreEqual(2, spawner.spawned.Count, "near and short of its reach: filled");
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
