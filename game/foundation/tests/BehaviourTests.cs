using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public sealed class TestSingleton : SingletonBehaviour<TestSingleton>
    {
    }

    public sealed class PlainGameBehaviour : BaseBehaviour
    {
    }

    [TestFixture]
    public class BehaviourTests
    {
        [SetUp]
        public void Begin()
        {
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (TestSingleton.Exists)
                Object.Destroy(TestSingleton.Instance.gameObject);
            Frames.Run(1);
        }

        [Test]
        public void ADuplicateSingletonIsDestroyedWithOneErrorAndTheFirstStays()
        {
            TestSingleton first = new GameObject("first").AddComponent<TestSingleton>();
            var second = new GameObject("second");
            second.AddComponent<TestSingleton>();
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(0, LogProbe.LogEntryType(0));
            StringAssert.Contains("TestSingleton", LogProbe.LogEntryMessage(0));
            StringAssert.Contains("first", LogProbe.LogEntryMessage(0));
            StringAssert.Contains("second", LogProbe.LogEntryMessage(0));
            Frames.Run(1);
            Assert.IsTrue(second == null);
            Assert.IsTrue(TestSingleton.Exists);
            Assert.AreSame(first, TestSingleton.Instance);
        }

        [Test]
        public void ADuplicateOnTheSameObjectRemovesOnlyItself()
        {
            var shared = new GameObject("shared");
            TestSingleton first = shared.AddComponent<TestSingleton>();
            TestSingleton second = shared.AddComponent<TestSingleton>();
            Frames.Run(3);
            Assert.IsTrue(shared != null, "shared object");
            Assert.AreEqual(1, shared.GetComponents<TestSingleton>().Length);
            Assert.IsTrue(second == null);
            Assert.IsTrue(shared != null);
            Assert.AreSame(first, TestSingleton.Instance);
        }

        [Test]
        public void DestroyingTheSingletonClearsItsRegistration()
        {
            TestSingleton first = new GameObject("first").AddComponent<TestSingleton>();
            Object.Destroy(first.gameObject);
            Frames.Run(1);
            Assert.IsFalse(TestSingleton.Exists);
            Assert.IsNull(TestSingleton.Instance);
            TestSingleton next = new GameObject("next").AddComponent<TestSingleton>();
            Assert.AreSame(next, TestSingleton.Instance);
        }

        [Test]
        public void AccessorsCacheCompanionsAndGiveNothingAfterQuit()
        {
            var go = new GameObject("cached");
            PlainGameBehaviour b = go.AddComponent<PlainGameBehaviour>();
            Assert.AreSame(go, b.CachedGameObject);
            Assert.AreSame(go.transform, b.CachedTransform);
            Assert.IsNull(b.CachedRenderer);
            Assert.IsNull(b.CachedCollider);
            Assert.IsNull(b.CachedRigidbody);
            b.OnApplicationQuit();
            Assert.IsNull(b.CachedGameObject);
            Assert.IsNull(b.CachedTransform);
            Object.Destroy(go);
            Frames.Run(1);
        }

        [Test]
        public void MatchesOwnGameObjectReadsArgumentZero()
        {
            var go = new GameObject("target");
            PlainGameBehaviour b = go.AddComponent<PlainGameBehaviour>();
            Assert.IsTrue(b.MatchesOwnGameObject(new EventPayload(new object[] { go })));
            Assert.IsFalse(b.MatchesOwnGameObject(new EventPayload(new object[] { new GameObject("other") })));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            Assert.IsFalse(b.MatchesOwnGameObject(new EventPayload(new object[0])));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }

        [Test]
        public void DestroyingAComponentThatFetchedItsObjectTakesTheObjectWithIt()
        {
            var go = new GameObject("owner");
            PlainGameBehaviour b = go.AddComponent<PlainGameBehaviour>();
            Assert.IsNotNull(b.CachedGameObject);
            Object.Destroy(b);
            Frames.Run(2);
            Assert.IsTrue(go == null);

            var untouched = new GameObject("untouched");
            PlainGameBehaviour quiet = untouched.AddComponent<PlainGameBehaviour>();
            Object.Destroy(quiet);
            Frames.Run(2);
            Assert.IsTrue(quiet == null);
            Assert.IsTrue(untouched != null);
        }
    }
}
