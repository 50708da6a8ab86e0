using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class GameObjectPoolTests : RaceTest
    {
        [Test]
        public void APoolHandsOutItsCopiesOnceEachAndTakesEachBackOnce()
        {
            GameObject prefab = RaceFixture.Make("prefab");
            var created = new List<GameObject>();
            var taken = new List<GameObject>();
            var pool = new GameObjectPool(2, prefab, "pooled", true, taken.Add, created.Add);
            Assert.AreEqual(2, created.Count);
            Assert.IsFalse(created[0].activeSelf);
            Assert.AreEqual("pooled", created[0].name);

            GameObject first = pool.Take();
            GameObject second = pool.Take();
            Assert.IsTrue(first.activeSelf);
            Assert.AreNotSame(first, second);
            Assert.IsNull(pool.Take());
            Assert.IsFalse(pool.HasFree);
            CollectionAssert.AreEqual(new[] { first, second }, taken);

            Assert.IsTrue(pool.Return(first));
            Assert.IsFalse(pool.Return(first));
            Assert.IsFalse(pool.Return(prefab));
            Assert.IsFalse(first.activeSelf);
            Assert.AreEqual(1, pool.FreeCount);
            Assert.AreSame(first, pool.Take());
            Assert.AreEqual(0, pool.FreeCount);

            pool.DestroyObjects();
            Frames.Run(1);
            Assert.IsTrue(first == null && second == null);
            Assert.AreEqual(0, pool.FreeCount);
        }

        [Test]
        public void WithoutPrewarmCopiesAreMadeOnDemandUpToTheCapacityAndDestroyedOnesLeave()
        {
            GameObject prefab = RaceFixture.Make("prefab");
            var pool = new GameObjectPool(1, prefab, "pooled", false, null, null);
            Assert.IsTrue(pool.HasFree);
            GameObject only = pool.Take();
            Assert.IsNotNull(only);
            Assert.IsNull(pool.Take());
            Object.Destroy(only);
            Frames.Run(1);
            Assert.IsTrue(pool.HasFree);
            RaceFixture.created.Add(pool.Take());
            pool.DestroyObjects();
        }

        [Test]
        public void APrefillOfTenMakesFourInItsFirstFrameThenThreeAFrame()
        {
            GameObject prefab = RaceFixture.Make("prefab");
            var created = new List<GameObject>();
            var pool = new GameObjectPool(20, prefab, "pooled", false, null, created.Add);
            PersistentCoroutineHost.Get().StartCoroutine(pool.CreatePrefillOverFrames(10));
            var perFrame = new List<int> { created.Count };
            for (int frame = 0; frame < 4; ++frame)
            {
                Frames.Run(1);
                perFrame.Add(created.Count);
            }
            CollectionAssert.AreEqual(new[] { 4, 7, 10, 10, 10 }, perFrame);
            Assert.IsFalse(pool.filling);
            Assert.AreEqual(10, pool.FreeCount);
            Assert.IsTrue(created.TrueForAll(c => c.transform.parent == pool.Container.transform && !c.activeSelf));
            pool.DestroyObjects();
        }

        [Test]
        public void APrefillStopsAtTheCapacityAndASecondOneWaitsForTheFirst()
        {
            GameObject prefab = RaceFixture.Make("prefab");
            var created = new List<GameObject>();
            var pool = new GameObjectPool(5, prefab, "pooled", false, null, created.Add);
            GameObject taken = pool.Take();
            var host = PersistentCoroutineHost.Get();
            host.StartCoroutine(pool.CreatePrefillOverFrames(10));
            Assert.IsTrue(pool.filling);
            host.StartCoroutine(pool.CreatePrefillOverFrames(10));
            Assert.IsTrue(Frames.RunUntil(() => !pool.filling, 10));
            Frames.Run(2);
            Assert.AreEqual(5, created.Count, "the taken copy counts against the capacity");
            Assert.AreEqual(4, pool.FreeCount);
            Assert.IsNotNull(taken);
            pool.DestroyObjects();
        }

        [Test]
        public void APrefillWithoutAPrefabEndsAndClearsItsFlags()
        {
            var pool = new GameObjectPool(5, null, "pooled", false, null, null);
            pool.fillPending = true;
            Assert.IsTrue(FoundationFixture.RunToEnd(pool.CreatePrefillOverFrames(3)));
            Assert.IsFalse(pool.filling || pool.fillPending);
            Assert.AreEqual(0, pool.FreeCount);
        }
    }
}
