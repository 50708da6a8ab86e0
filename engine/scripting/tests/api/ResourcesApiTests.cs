using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Resources read from the resources file the test host writes with the
    // data builder (see ApiTestHost.cpp): "cars/red" lists the prefab "Red"
    // (with a child "Wheel") and then "Oval"; "tracks/oval" lists "Oval";
    // "broken/child" a game object whose transform names a game object as its
    // child; "missing/object" an object the file does not hold.
    [TestFixture]
    public class ResourcesApiTests
    {
        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
        }

        [Test]
        public void LoadFindsTheFirstEntryOfTheTypeUnderThePath()
        {
            var red = (GameObject)Resources.Load("Cars/Red");
            Assert.IsNotNull(red, "paths ignore case");
            Assert.AreEqual("Red", red.name);
            Assert.IsTrue(ObjectProbe.ObjectIsPersistent(red));
            Assert.IsTrue(Resources.Load("cars/red") == red, "the second load finds it in memory");
            Assert.AreEqual("Oval", Resources.Load<GameObject>("tracks/oval").name);

            var transform = (Transform)Resources.Load("cars/red", typeof(Transform));
            Assert.IsTrue(transform == red.transform, "a game object answers with its component");
            Assert.AreEqual(new Vector3(1f, 2f, 3f), transform.localPosition);
            Assert.AreEqual("Wheel", transform.GetChild(0).name);
            Assert.IsTrue(Resources.Load<Transform>("cars/red") == red.transform);

            Assert.IsNull(Resources.Load("cars/red", typeof(Camera)));
            Assert.IsNull(Resources.Load<GameObject>("cars"));
            Assert.IsNull(Resources.Load("missing/object"));
            Assert.IsNull(Resources.Load("no/such/path"));
            var e = Assert.Throws<NullReferenceException>(() => Resources.Load("cars/red", null));
            Assert.AreEqual("(null)", e.Message);
        }

        [Test]
        public void FindObjectsOfTypeAllIncludesAssets()
        {
            var red = Resources.Load<GameObject>("cars/red");
            Object[] all = Resources.FindObjectsOfTypeAll(typeof(GameObject));
            Assert.IsTrue(Array.IndexOf(all, red) >= 0);
            for (int i = 1; i < all.Length; i++)
                Assert.Less(all[i - 1].GetInstanceID(), all[i].GetInstanceID(), "ascending instance IDs");
            Assert.IsFalse(Array.IndexOf(Object.FindObjectsOfType(typeof(GameObject)), red) >= 0,
                           "the scene search leaves assets out");

            LogProbe.LogStart();
            Assert.IsNull(Resources.FindObjectsOfTypeAll(typeof(string)));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }

        [Test]
        public void InstantiatingAPrefabMakesASceneCopy()
        {
            var red = Resources.Load<GameObject>("cars/red");
            var copy = (GameObject)Object.Instantiate(red);
            try
            {
                Assert.AreEqual("Red(Clone)", copy.name);
                Assert.IsFalse(ObjectProbe.ObjectIsPersistent(copy));
                Transform wheel = copy.transform.GetChild(0);
                Assert.AreEqual("Wheel", wheel.name);
                Assert.IsTrue(wheel.parent == copy.transform);
                Assert.IsTrue(GameObject.Find("Red(Clone)/Wheel") == wheel.gameObject);
            }
            finally
            {
                Object.DestroyImmediate(copy);
            }
        }

        [Test]
        public void AReferenceOfTheWrongClassIsRefused()
        {
            LogProbe.LogStart();
            var broken = Resources.Load<GameObject>("broken/child");
            Assert.IsNotNull(broken);
            Assert.AreEqual(0, broken.transform.childCount, "a game object is never used as a child transform");
            bool reported = false;
            for (int i = 0; i < LogProbe.LogEntryCount(); i++)
                reported |= LogProbe.LogEntryMessage(i).Contains("where a Transform is expected");
            Assert.IsTrue(reported);
        }

        [Test]
        public void UnloadAssetRefusesSceneKindsAndIgnoresNull()
        {
            var oval = Resources.Load<GameObject>("tracks/oval");
            LogProbe.LogStart();
            Resources.UnloadAsset(null);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            Resources.UnloadAsset(oval);
            Resources.UnloadAsset(oval.transform);
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.StartsWith("UnloadAsset can only be used on individual assets", LogProbe.LogEntryMessage(0));
            Assert.IsTrue(oval);
        }

        [Test]
        public void UnloadUnusedAssetsReturnsAnOperationAtOnce()
        {
            AsyncOperation operation = Resources.UnloadUnusedAssets();
            Assert.IsNotNull(operation);
            LoopProbe.LoopRunFrames(2, 0.02f);
        }
    }
}
