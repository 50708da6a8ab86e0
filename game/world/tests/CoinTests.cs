using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class CoinTests : RaceTest
    {
        TestTrackSpline spline;
        TestTrackStreamer streamer;
        GameObject prefab;

        [SetUp]
        public void Begin()
        {
            spline = new TestTrackSpline(11, 0f);
            streamer = new TestTrackStreamer { spline = spline };
            RaceServices.Streamer = streamer;
            prefab = RaceFixture.Make("coin prefab");
            prefab.AddComponent<PickupItem>();
            prefab.AddComponent<CoinDisplay>();
            prefab.SetActive(false);
            AbstractCoinSpawner.coinPrefab = prefab;
            AbstractCoinSpawner.coinPool = new GameObjectPool(12, prefab, AbstractCoinSpawner.PooledCoinName, true,
                                                              AbstractCoinSpawner.OnCoinTaken,
                                                              AbstractCoinSpawner.OnCoinCreated);
            AbstractCoinSpawner.runtimeContainer = RaceFixture.Make("coins");
        }

        [TearDown]
        public void End()
        {
            AbstractCoinSpawner.DestroyCoinPool();
            AbstractCoinSpawner.coinPrefab = null;
            AbstractCoinSpawner.runtimeContainer = null;
            AbstractCoinSpawner.DestroyEditingContainer();
            Assert.IsNull(AbstractCoinSpawner.editingContainer);
        }

        T MakeSpawner<T>(float z, float height = 0f) where T : AbstractCoinSpawner
        {
            GameObject go = RaceFixture.Make("spawner");
            go.transform.position = new Vector3(0f, height, z);
            T spawner = go.AddComponent<T>();
            spawner.trackSpline = spline;
            return spawner;
        }

        static TrackAnchor AnchorOf(AbstractCoinSpawner spawner)
        {
            return new TrackAnchor(spawner.transform.position, spawner.trackSpline);
        }

        static float Yaw(Quaternion rotation)
        {
            return rotation.eulerAngles.y;
        }

        [TestCase(CoinRowMode.Forward, new[] { 0f, 5f, 10f, 15f, 20f }, new[] { 0, 1, 2, 3, 4 })]
        [TestCase(CoinRowMode.Centred, new[] { 0f, 5f, -5f, 10f, -10f }, new[] { 2, 3, 1, 4, 0 })]
        [TestCase((CoinRowMode)7, new[] { 0f, 0f, 0f, 0f, 0f }, new[] { 0, 0, 0, 0, 0 })]
        public void ALineRowLiesAlongTheTrackByItsMode(CoinRowMode mode, float[] distances, int[] indices)
        {
            var spawner = MakeSpawner<LineCoinSpawner>(30f);
            spawner.rowMode = mode;
            AbstractCoinSpawner.CoinLocation[] locations = spawner.ComputeCoinLocations(5, 99f, AnchorOf(spawner));
            Assert.AreEqual(5, locations.Length);
            for (int i = 0; i < 5; ++i)
            {
                Assert.AreEqual(distances[i], locations[i].position.z, 1e-3f, "distance of coin " + i);
                Assert.AreEqual(0f, locations[i].position.x, 1e-3f);
                Assert.AreEqual(indices[i] * 15f, Yaw(locations[i].rotation), 0.05f, "rotation of coin " + i);
            }
        }

        [Test]
        public void AWalkFollowsTheSplineAndPastItsEndStaysOnTheLastSegment()
        {
            var spawner = MakeSpawner<LineCoinSpawner>(30f, 2f);
            TrackAnchor anchor = AnchorOf(spawner);
            Assert.AreEqual(2f, anchor.heightOffset.y);
            AbstractCoinSpawner.CoordinateSystem at = AbstractCoinSpawner.GetCoordinateSystem(true, 0f, anchor);
            Assert.AreEqual(new Vector3(0f, 2f, 30f), at.position);
            Assert.AreEqual(Vector3.forward, at.forward);
            at = AbstractCoinSpawner.GetCoordinateSystem(true, 25f, anchor);
            Assert.AreEqual(55f, at.position.z, 1e-3f);
            at = AbstractCoinSpawner.GetCoordinateSystem(false, 12f, anchor);
            Assert.AreEqual(18f, at.position.z, 1e-3f);
            at = AbstractCoinSpawner.GetCoordinateSystem(true, 500f, anchor);
            Assert.That(at.position.z, Is.InRange(90f, 100f));
            at = AbstractCoinSpawner.GetCoordinateSystem(false, 500f, anchor);
            Assert.That(at.position.z, Is.InRange(0f, 10f));
        }

        [TestCase(0, true, 0)]
        [TestCase(-1, false, 0)]
        [TestCase(3, true, 3)]
        public void ASpawnerPlacesItsCountOnceItsSplineIsActive(int count, bool spawns, int coins)
        {
            var spawner = MakeSpawner<LineCoinSpawner>(30f);
            spawner.coinCount = count;
            streamer.active = false;
            spawner.Update();
            Assert.IsFalse(spawner.spawned);
            streamer.active = true;
            spawner.Update();
            Assert.AreEqual(spawns, spawner.spawned);
            Assert.AreEqual(coins, spawner.spawnedCoins.Count);
            // The script host plays in editing mode: coins land in the editing container.
            GameObject container = Application.isPlaying ? AbstractCoinSpawner.runtimeContainer
                                                         : AbstractCoinSpawner.editingContainer;
            foreach (GameObject coin in spawner.spawnedCoins)
            {
                Assert.IsTrue(coin.activeSelf);
                Assert.AreSame(container.transform, coin.transform.parent);
            }
        }

        // Chance, bounds of the race value (the session's speed is 20).
        [TestCase(0, 0f, float.PositiveInfinity, false)]
        [TestCase(99, 0f, float.PositiveInfinity, true)]
        [TestCase(100, 20f, 20f, true)]
        [TestCase(100, 20.5f, 30f, false)]
        [TestCase(100, 0f, 19.5f, false)]
        public void WithAPlayerTheChanceAndTheRaceValueDecide(int chance, float min, float max, bool spawns)
        {
            RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            var spawner = MakeSpawner<LineCoinSpawner>(30f);
            spawner.spawnChance = chance;
            spawner.minRaceValue = min;
            spawner.maxRaceValue = max;
            for (int i = 0; i < 30; ++i)
                Assert.AreEqual(spawns, spawner.ShouldSpawn());
        }

        [Test]
        public void AJumpArcWithoutAPlayerUsesTheDefaultHeightAndDuration()
        {
            var spawner = MakeSpawner<JumpArcCoinSpawner>(30f);
            Assert.IsFalse(spawner.CanSpawn());
            AbstractCoinSpawner.CoinLocation[] single = spawner.ComputeCoinLocations(1, 0f, AnchorOf(spawner));
            Assert.AreEqual(new Vector3(0f, JumpArcCoinSpawner.DefaultArcHeight, 0f), single[0].position);
            // Speed 20 over 0.8 s: an arc of 16, coins 0, 3.2 and 6.4 from its middle.
            AbstractCoinSpawner.CoinLocation[] arc = spawner.ComputeCoinLocations(5, 0f, AnchorOf(spawner));
            float[] z = { 0f, -3.2f, 3.2f, -6.4f, 6.4f };
            float[] y = { 4.4f, 4.4f * 0.84f, 4.4f * 0.84f, 4.4f * 0.36f, 4.4f * 0.36f };
            for (int i = 0; i < 5; ++i)
            {
                Assert.AreEqual(z[i], arc[i].position.z, 1e-3f, "distance of coin " + i);
                Assert.AreEqual(y[i], arc[i].position.y, 1e-3f, "height of coin " + i);
            }
            Assert.AreEqual(0, spawner.ComputeCoinLocations(0, 0f, AnchorOf(spawner)).Length);
        }

        [TestCase(2, true, false, -5f)]
        [TestCase(0, false, false, 5f)]
        [TestCase(1, false, false, -5f)]
        [TestCase(1, true, false, 5f)]
        [TestCase(1, true, true, 0f)]
        public void ALaneChangeRowShiftsTowardsTheInsideOfTheTrack(int lane, bool toRight, bool zigzag, float lastShift)
        {
            spline.lane = lane;
            var spawner = MakeSpawner<LaneChangeCoinSpawner>(30f);
            spawner.rowMode = CoinRowMode.Forward;
            spawner.shiftToRightFromMiddle = toRight;
            spawner.zigzag = zigzag;
            AbstractCoinSpawner.CoinLocation[] row = spawner.ComputeCoinLocations(5, 0f, AnchorOf(spawner));
            Assert.AreEqual(0f, row[0].position.x, 1e-4f);
            Assert.AreEqual(lastShift, row[4].position.x, 1e-4f);
            if (zigzag)
                Assert.AreEqual(5f, row[2].position.x, 1e-4f);
        }

        [Test]
        public void ACoinCollectedAfterItsSpawnerIsGoneStillReturnsToThePoolOnce()
        {
            var log = new EventLog(AbstractCoinSpawner.CoinReleased);
            var spawner = MakeSpawner<LineCoinSpawner>(30f);
            spawner.coinCount = 2;
            Assert.IsTrue(spawner.Spawn());
            GameObject coin = spawner.spawnedCoins[0];
            PickupItem item = coin.GetComponent<PickupItem>();
            int free = AbstractCoinSpawner.coinPool.FreeCount;
            spawner.spawnedCoins.Remove(coin);
            Object.Destroy(spawner.gameObject);
            Frames.Run(1);
            Assert.AreEqual(free + 1, AbstractCoinSpawner.coinPool.FreeCount);
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            item.OnPickupEntered(player.gameObject, player.transform);
            Assert.AreEqual(1, log.Count(AbstractCoinSpawner.CoinReleased));
            Assert.IsFalse(coin.activeSelf);
            Assert.AreEqual(free + 2, AbstractCoinSpawner.coinPool.FreeCount);
            AbstractCoinSpawner.ReleaseCoin(coin);
            Assert.AreEqual(free + 2, AbstractCoinSpawner.coinPool.FreeCount);
        }

        [Test]
        public void WithoutAPoolNothingIsPlacedOrReleased()
        {
            var log = new EventLog(AbstractCoinSpawner.CoinReleased);
            var spawner = MakeSpawner<LineCoinSpawner>(30f);
            Assert.IsTrue(spawner.Spawn());
            GameObject coin = spawner.spawnedCoins[0];
            AbstractCoinSpawner.coinPool = null;
            AbstractCoinSpawner.ReleaseCoin(coin);
            spawner.ReleaseCoins();
            Assert.AreEqual(0, log.Count(AbstractCoinSpawner.CoinReleased));
            Assert.AreEqual(5, spawner.spawnedCoins.Count);
            Assert.IsFalse(spawner.SpawnCoin(Vector3.zero, Quaternion.identity));
            RaceFixture.created.AddRange(spawner.spawnedCoins);
        }
    }

    [TestFixture]
    public class PickupItemTests : RaceTest
    {
        [Test]
        public void OnlyAnUnmarkedRacerCollectsAndNotTwiceDuringTheCollectRoutine()
        {
            GameObject pickup = RaceFixture.Make("pickup");
            PickupItem item = pickup.AddComponent<PickupItem>();
            var released = new List<GameObject>();
            item.releaseCallback = released.Add;
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RacerController marked = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent preview");
            GameObject other = RaceFixture.Make("prop");
            item.OnPickupEntered(marked.gameObject, marked.transform);
            item.OnPickupEntered(other, other.transform);
            Assert.AreEqual(0, released.Count);
            item.collected = true;
            item.OnPickupEntered(player.gameObject, player.transform);
            Assert.AreEqual(0, released.Count);
            item.collected = false;
            item.OnPickupEntered(player.gameObject, player.transform);
            CollectionAssert.AreEqual(new[] { pickup }, released);
            Assert.IsFalse(item.collected);
        }

        [Test]
        public void AnUnpooledPickupIsDestroyedAndOneNearTheStartHidesAtTheRaceStart()
        {
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            GameObject near = RaceFixture.Make("near");
            near.AddComponent<PickupItem>();
            GameObject prop = RaceFixture.Make("prop");
            prop.AddComponent<StartAreaClearance>();
            GameObject far = RaceFixture.Make("far");
            far.transform.position = new Vector3(0f, 0f, 50f);
            PickupItem farItem = far.AddComponent<PickupItem>();
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.IsFalse(near.activeSelf);
            Assert.IsFalse(prop.activeSelf);
            Assert.IsTrue(far.activeSelf);
            farItem.OnPickupEntered(player.gameObject, player.transform);
            Frames.Run(1);
            Assert.IsTrue(far == null);
        }

        [TestCase(true)]
        [TestCase(false)]
        public void APooledCoinShowsTheLookTheRaceAsksFor(bool alternative)
        {
            GameObject coin = RaceFixture.Make(AbstractCoinSpawner.PooledCoinName);
            PickupItem item = coin.AddComponent<PickupItem>();
            item.normalVisual = RaceFixture.Make("normal");
            item.alternativeVisual = RaceFixture.Make("alternative");
            RaceFixture.Flow.alternativeCoins = alternative;
            item.UpdateCoinVisual();
            Assert.AreEqual(!alternative, item.normalVisual.activeSelf);
            Assert.AreEqual(alternative, item.alternativeVisual.activeSelf);
        }
    }
}
