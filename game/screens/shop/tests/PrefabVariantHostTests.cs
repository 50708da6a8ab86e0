using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PrefabVariantHostTests
    {
        readonly TestObjects made = new TestObjects();
        GameObject prefab;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            prefab = made.Make("shared");
            foreach (string part in new[] { PrefabVariantHost.PartAName, PrefabVariantHost.PartCName })
                made.Make(part).transform.parent = prefab.transform;
            prefab.AddComponent<StartedMessageCounter>();
            PrefabVariantHost.LoadPrefab = path => path == PrefabVariantHost.PrefabPath ? prefab : null;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            PrefabVariantHost.LoadPrefab = Resources.Load;
            made.DestroyAll(true);
        }

        PrefabVariantHost MakeHost(bool a, bool b, bool c)
        {
            GameObject owner = made.Make("host");
            owner.transform.position = new Vector3(5f, 0f, 0f);
            var host = owner.AddComponent<PrefabVariantHost>();
            host.showPartA = a;
            host.showPartB = b;
            host.showPartC = c;
            return host;
        }

        [Test]
        public void TheInstanceSitsAtTheHostWithItsPartsSetAndAMissingPartLeftOut()
        {
            PrefabVariantHost host = MakeHost(false, true, true);
            Frames.Run(1);
            Assert.IsNotNull(host.instance);
            Assert.AreSame(host.transform, host.instance.transform.parent);
            Assert.AreEqual(Vector3.zero, host.instance.transform.localPosition);
            Assert.IsFalse(host.instance.transform.Find(PrefabVariantHost.PartAName).gameObject.activeSelf);
            Assert.IsTrue(host.instance.transform.Find(PrefabVariantHost.PartCName).gameObject.activeSelf);
            Assert.AreEqual(1, host.instance.GetComponent<StartedMessageCounter>().received);
            Assert.AreEqual(0, prefab.GetComponent<StartedMessageCounter>().received);

            host.showPartA = true;
            Frames.Run(1);
            Assert.IsFalse(host.instance.transform.Find(PrefabVariantHost.PartAName).gameObject.activeSelf,
                           "settings count at start only");
        }

        [Test]
        public void AMissingPrefabIsLoggedAndLeavesNoInstance()
        {
            PrefabVariantHost.LoadPrefab = path => null;
            PrefabVariantHost host = MakeHost(true, true, true);
            Frames.Run(1);
            Assert.IsNull(host.instance);
            Assert.AreEqual(1, FoundationFixture.Logged(0, PrefabVariantHost.PrefabPath));
        }
    }

    public class StartedMessageCounter : MonoBehaviour
    {
        public int received;

        public void OnVariantHostStarted()
        {
            ++received;
        }
    }
}
