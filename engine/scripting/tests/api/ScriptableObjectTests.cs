using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // A data object defined by a script; it writes its lifetime messages into the shared log.
    public class DataAsset : ScriptableObject
    {
        public int speed = 7;
        public string label;

        void Awake() { CallLog.Entries.Add("Awake " + speed); }
        void OnEnable() { CallLog.Entries.Add("OnEnable"); }
        void OnDisable() { CallLog.Entries.Add("OnDisable"); }
        void OnDestroy() { CallLog.Entries.Add("OnDestroy"); }
    }

    public class DerivedDataAsset : DataAsset
    {
    }

    [TestFixture]
    public class ScriptableObjectTests
    {
        [SetUp]
        public void Begin()
        {
            CallLog.Reset();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (DataAsset asset in Object.FindObjectsOfType<DataAsset>())
                Object.DestroyImmediate(asset);
        }

        static int CountFound(DataAsset wanted)
        {
            int found = 0;
            foreach (DataAsset asset in Object.FindObjectsOfType<DataAsset>())
                if (ReferenceEquals(asset, wanted))
                    found++;
            return found;
        }

        static DataAsset FromGeneric() { return ScriptableObject.CreateInstance<DataAsset>(); }
        static DataAsset FromType() { return (DataAsset)ScriptableObject.CreateInstance(typeof(DataAsset)); }

        [Test]
        public void CreatedFromATypeItIsBoundToItsScriptAndAwakes()
        {
            foreach (Func<DataAsset> create in new Func<DataAsset>[] { FromGeneric, FromType })
            {
                CallLog.Reset();
                LogProbe.LogStart();
                DataAsset asset = create();
                Assert.IsNotNull(asset);
                Assert.AreNotEqual(0, asset.GetInstanceID());
                Assert.AreEqual(typeof(DataAsset), asset.GetType());
                // The field initialiser ran before Awake, once: one native peer, no warning.
                Assert.AreEqual("Awake 7,OnEnable", CallLog.Joined());
                Assert.AreEqual(0, LogProbe.LogEntryCount());
                LogProbe.LogStop();
                Assert.AreEqual(1, CountFound(asset), "the engine finds it by its script's type");
                Assert.AreEqual(0, ObjectProbe.ObjectHideFlags(asset));
                Assert.IsFalse(ObjectProbe.ObjectIsPersistent(asset));
            }
        }

        [Test]
        public void ADerivedScriptIsFoundUnderItsBaseType()
        {
            DerivedDataAsset derived = ScriptableObject.CreateInstance<DerivedDataAsset>();
            Assert.AreEqual(typeof(DerivedDataAsset), derived.GetType());
            Assert.AreEqual(1, CountFound(derived));
            Assert.AreEqual(1, Object.FindObjectsOfType<DerivedDataAsset>().Length);
        }

        [Test]
        public void CreatedWithNewItWarnsAndIsStillBound()
        {
            LogProbe.LogStart();
            var asset = new DataAsset();
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(
                "OrvexEngine.Tests.DataAsset must be instantiated using the ScriptableObject.CreateInstance method instead of new DataAsset.",
                LogProbe.LogEntryMessage(0));
            Assert.AreEqual(2, LogProbe.LogEntryType(0), "a warning");
            Assert.AreNotEqual(0, asset.GetInstanceID());
            Assert.AreEqual("Awake 7,OnEnable", CallLog.Joined());
            Assert.AreEqual(1, CountFound(asset));
            Assert.IsFalse(asset == null);
        }

        [Test]
        public void DestroyedItGetsItsLastMessagesAndCompareEqualToNull()
        {
            DataAsset asset = ScriptableObject.CreateInstance<DataAsset>();
            asset.label = "kept";
            CallLog.Reset();
            Object.DestroyImmediate(asset);
            Assert.AreEqual("OnDisable,OnDestroy", CallLog.Joined());
            Assert.IsTrue(asset == null, "the managed null rule");
            Assert.IsFalse(ReferenceEquals(asset, null));
            Assert.AreEqual("kept", asset.label, "managed fields stay readable");
            Assert.AreEqual(0, CountFound(asset));
        }

        [Test]
        public void DestroyLaterTakesEffectAtTheEndOfTheFrame()
        {
            DataAsset asset = ScriptableObject.CreateInstance<DataAsset>();
            CallLog.Reset();
            Object.Destroy(asset);
            Assert.IsFalse(asset == null);
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual("OnDisable,OnDestroy", CallLog.Joined());
            Assert.IsTrue(asset == null);
        }
    }
}
