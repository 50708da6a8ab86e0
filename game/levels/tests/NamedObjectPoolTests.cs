using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class NamedObjectPoolTests : RaceTest
    {
        NamedObjectPool pool;

        [SetUp]
        public void Begin()
        {
            pool = RaceFixture.Make("pool").AddComponent<NamedObjectPool>();
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            if (pool != null)
            {
                pool.Clear();
                if (pool.root != null)
                    Object.DestroyImmediate(pool.root.gameObject);
            }
        }

        [Test]
        public void APreloadGivesTwentyCopiesOfWhichTheLastStays()
        {
            GameObject prefab = RaceFixture.Make("Cone(Clone)");
            pool.Preload(prefab);
            Assert.AreEqual("Cone", prefab.name);
            Assert.AreEqual(NamedObjectPool.CopiesPerPreload, pool.groups["Cone"].Count);
            for (int i = 0; i < 19; ++i)
            {
                GameObject copy = pool.Take("Cone");
                Assert.IsNotNull(copy, "take " + i);
                Assert.AreEqual("Cone", copy.name);
                Assert.IsFalse(copy.activeSelf);
                Assert.AreSame(pool.root, copy.transform.parent);
                Assert.AreSame(copy, pool.lastTaken);
            }
            Assert.IsNull(pool.Take("Cone"));
            Assert.IsNull(pool.Take("Barrel"));

            pool.Preload(prefab);
            Assert.AreEqual(21, pool.groups["Cone"].Count);
            pool.Preload(prefab);
            Assert.AreEqual(41, pool.groups["Cone"].Count);
        }

        [Test]
        public void TwoPreloadsOfOneNameFillOneGroup()
        {
            pool.Preload(RaceFixture.Make("Barrel"));
            pool.Preload(RaceFixture.Make("Barrel"));
            Assert.AreEqual(1, pool.groups.Count);
            Assert.AreEqual(40, pool.groups["Barrel"].Count);
        }

        [Test]
        public void AReleasedCopyGoesBackUnderTheRootAndAStrangerIsDestroyed()
        {
            GameObject prefab = RaceFixture.Make("Sign");
            pool.Preload(prefab);
            GameObject copy = pool.Take("Sign");
            copy.SetActive(true);
            copy.transform.parent = null;
            copy.transform.position = new Vector3(5f, 0f, 0f);
            pool.Release(copy);
            Assert.IsFalse(copy.activeSelf);
            Assert.AreSame(pool.root, copy.transform.parent);
            Assert.AreEqual(Vector3.zero, copy.transform.localPosition);
            Assert.AreEqual(20, pool.groups["Sign"].Count);

            GameObject stranger = new GameObject("Stranger");
            pool.Release(stranger);
            Frames.Run(1);
            Assert.IsTrue(stranger == null);
        }
    }
}
