using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RacerSpawnerTests
    {
        TestObjects objects;
        GameObject primary;
        GameObject alternate;
        int made;
        readonly List<string> trace = new List<string>();

        [SetUp]
        public void Begin()
        {
            objects = new TestObjects();
            trace.Clear();
            made = 0;
            RacerSpawnServices.Reset();
            TagProbe.TagDefine(20000, RacerTags.OpponentTag);
            primary = objects.Make("primary");
            new GameObject("rider").transform.parent = primary.transform;
            alternate = objects.Make("alternate");
            // Each copy gets a number in its name, so the order shows.
            RacerSpawnServices.RacerPrefab = useAlternate =>
            {
                GameObject prefab = useAlternate ? alternate : primary;
                prefab.name = (useAlternate ? "alternate" : "primary") + (++made);
                return prefab;
            };
        }

        [TearDown]
        public void End()
        {
            RacerSpawner.Clear(RacerTags.OpponentTag);
            RacerSpawner.Clear(RacerTags.PlayerTag);
            if (RacerSpawnServices.PlayerRacer != null)
                Object.DestroyImmediate(RacerSpawnServices.PlayerRacer);
            RacerSpawnServices.Reset();
            Frames.Run(1);
            objects.DestroyAll(true);
        }

        [Test]
        public void TakingFromAnEmptyPoolAnswersNone()
        {
            Assert.IsNull(RacerSpawner.TakePooled());
            Assert.AreEqual(0, RacerSpawner.Pool.Count);
        }

        [Test]
        public void PrewarmedOpponentsWaitInactiveInCreationOrder()
        {
            RacerSpawner.Prewarm(RacerTags.OpponentTag, 3, false);
            Assert.AreEqual(3, RacerSpawner.Pool.Count);
            var names = new List<string>();
            foreach (GameObject racer in RacerSpawner.Pool)
            {
                Assert.IsFalse(racer.activeSelf);
                Assert.AreEqual(RacerTags.OpponentTag, racer.tag);
                Assert.AreEqual(RacerTags.OpponentTag, racer.transform.GetChild(0).gameObject.tag);
                names.Add(racer.name);
            }
            CollectionAssert.AreEqual(new[] { "primary1(Clone)", "primary2(Clone)", "primary3(Clone)" }, names);
            Assert.IsTrue(primary.activeSelf, "the prefab is active again");

            GameObject first = RacerSpawner.TakePooled();
            Assert.AreEqual("primary1(Clone)", first.name);
            RacerSpawner.ReturnToPool(first);
            Assert.AreSame(first, RacerSpawner.Pool[2]);
        }

        [Test]
        public void PrewarmingThePlayerKeepsOnlyTheLastAsSpare()
        {
            RacerSpawner.Prewarm(RacerTags.PlayerTag, 2, true);
            Assert.AreEqual(0, RacerSpawner.Pool.Count);
            Assert.AreEqual("alternate2(Clone)", RacerSpawner.Spare.name);
        }

        [Test]
        public void SpawningThePlayerTwiceDestroysTheFirstBeforeMakingTheSecond()
        {
            RacerSpawnServices.ConfigureController = (racer, character, extra) =>
                trace.Add("configure " + character.id + " " + extra + " previous gone " + (RacerSpawnServices.PlayerRacer == null));
            RacerSpawnServices.RegisterRacer = (tag, racer) => trace.Add("register " + tag);
            RacerSpawnServices.PlayerRacerMade = racer => trace.Add("made " + racer.name);
            var record = new CharacterRecord("fox", 1, 2, 3);
            RacerSpawner.Prewarm(RacerTags.PlayerTag, 1, false);
            GameObject spare = RacerSpawner.Spare;

            GameObject first = RacerSpawner.SpawnPlayerRacer(record, true);
            Assert.IsTrue(spare == null, "the spare is destroyed");
            GameObject second = RacerSpawner.SpawnPlayerRacer(record, false);
            Assert.IsTrue(first == null, "the first player racer is destroyed");
            Assert.AreSame(second, RacerSpawnServices.PlayerRacer);
            Assert.IsFalse(second.activeSelf);
            Assert.AreEqual("primary3" + RacerSpawner.PlayerNameSuffix, second.name);
            CollectionAssert.AreEqual(new[]
            {
                "configure fox 0 previous gone True", "register Player", "made primary2_Player",
                "configure fox 0 previous gone True", "register Player", "made primary3_Player",
            }, trace);
        }

        [Test]
        public void WithoutALoadedBundleNothingIsMade()
        {
            RacerSpawnServices.RacerPrefab = null;
            Assert.IsNull(RacerSpawner.Instantiate(RacerTags.OpponentTag, true, false));
            Assert.IsNull(RacerSpawner.Create(RacerTags.OpponentTag, new CharacterRecord("fox", 0, 0, 0), true, false));
            RacerSpawner.Prewarm(RacerTags.OpponentTag, 3, false);
            Assert.AreEqual(0, RacerSpawner.Pool.Count);
            RacerSpawnServices.RacerPrefab = useAlternate => null;
            Assert.IsNull(RacerSpawner.SpawnPlayerRacer(new CharacterRecord("fox", 0, 0, 0), true));
        }

        [Test]
        public void AppearanceLoadsRunOnTheSchedulerHost()
        {
            objects.Make("scheduler").AddComponent<CoroutineScheduler>();
            var started = new List<string>();
            RacerSpawnServices.AppearanceRoutine = (racer, record) => Appearance(started, record);
            GameObject opponent = RacerSpawner.Create(RacerTags.OpponentTag, new CharacterRecord("owl", 4, 5, 6), true, false);
            Assert.IsTrue(opponent.activeSelf);
            CollectionAssert.AreEqual(new[] { "owl 4 5 6" }, started);
            Object.DestroyImmediate(opponent);
        }

        [Test]
        public void AppearanceLoadsRunOnTheKeptHostWithoutAScheduler()
        {
            Assert.IsFalse(CoroutineScheduler.Exists);
            var started = new List<string>();
            RacerSpawnServices.AppearanceRoutine = (racer, record) => Appearance(started, record);
            GameObject player = RacerSpawner.SpawnPlayerRacer(new CharacterRecord("owl", 1, 2, 3), true);
            CollectionAssert.AreEqual(new[] { "owl 1 2 3" }, started);
            Assert.IsTrue(PersistentCoroutineHost.Exists);
            Object.DestroyImmediate(player);
        }

        static IEnumerator Appearance(List<string> started, CharacterRecord record)
        {
            started.Add(record.id + " " + string.Join(" ", System.Array.ConvertAll(record.values, v => v.ToString())));
            yield break;
        }

        [Test]
        public void ClearingOpponentsEmptiesThePool()
        {
            RacerSpawner.Prewarm(RacerTags.OpponentTag, 2, false);
            var racers = new List<GameObject>(RacerSpawner.Pool);
            RacerSpawner.Clear(RacerTags.OpponentTag);
            Assert.AreEqual(0, RacerSpawner.Pool.Count);
            Frames.Run(1);
            Assert.IsTrue(racers[0] == null && racers[1] == null);
        }
    }
}
