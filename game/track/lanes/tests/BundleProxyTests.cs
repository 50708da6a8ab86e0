using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class BundleProxyTests
    {
        readonly List<GameObject> made = new List<GameObject>();
        Func<GameObject> savedPlayer;

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            savedPlayer = BundleProxy.PlayerObject;
            BundleProxy.SetTable("{\"proxy_tree\": [{\"Name\": \"tree_small\", \"Weight\": 30}, {\"Name\": \"tree_big\", \"Weight\": 70}]," +
                                 " \"proxy_rock\": [{\"Name\": \"rock_a\", \"Weight\": 10}]}");
        }

        [TearDown]
        public void End()
        {
            BundleProxy.PlayerObject = savedPlayer;
            BundleProxy.SetTable("{}");
            foreach (GameObject o in made)
                if (o != null)
                    DestroyNow(o);
            made.Clear();
            EventBus.Clear();
        }

        static void DestroyNow(GameObject o)
        {
            OrvexEngine.Object.DestroyImmediate(o);
        }

        GameObject Make(string name)
        {
            var o = new GameObject(name);
            made.Add(o);
            return o;
        }

        [TestCase("proxy_tree", 45f, "tree_big")]
        [TestCase("proxy_tree", 30f, "tree_small")]
        [TestCase("proxy_tree", 0f, "tree_small")]
        [TestCase("proxy_rock", 50f, "proxy_rock")]
        [TestCase("proxy_bush", 10f, "proxy_bush")]
        public void TheRollChoosesTheVariantByWeight(string key, float roll, string chosen)
        {
            Assert.AreEqual(chosen, BundleProxy.ChooseKey(key, roll));
        }

        [TestCase(349.9f, true)]
        [TestCase(350f, false)]
        [TestCase(float.NaN, false)]
        public void TheInstanceShowsOnlyWithinTheActivationDistance(float distance, bool shown)
        {
            BundleProxy proxy = Make("proxy").AddComponent<BundleProxy>();
            proxy.instance = Make("instance");
            proxy.instance.SetActive(false);
            GameObject player = Make("player");
            player.transform.position = new Vector3(0f, 0f, distance);
            BundleProxy.PlayerObject = () => player;
            proxy.UpdateActivation();
            Assert.AreEqual(shown, proxy.instance.activeSelf);
        }

        [Test]
        public void AnAlwaysActiveProxyShowsFarAwayButNotWithoutAPlayer()
        {
            BundleProxy proxy = Make("proxy").AddComponent<BundleProxy>();
            proxy.instance = Make("instance");
            proxy.instance.SetActive(false);
            proxy.alwaysActive = true;
            proxy.UpdateActivation();
            Assert.IsFalse(proxy.instance.activeSelf, "shown outside a race");
            GameObject player = Make("player");
            player.transform.position = new Vector3(5000f, 0f, 0f);
            BundleProxy.PlayerObject = () => player;
            proxy.UpdateActivation();
            Assert.IsTrue(proxy.instance.activeSelf);
        }

        [Test]
        public void SetUpPlacesAHiddenCopyWhereTheProxyStandsAndAnnouncesIt()
        {
            GameObject section = Make("section");
            BundleProxy proxy = Make("proxy").AddComponent<BundleProxy>();
            proxy.transform.parent = section.transform;
            proxy.transform.localPosition = new Vector3(1f, 2f, 3f);
            proxy.transform.localScale = new Vector3(2f, 2f, 2f);
            GameObject prefab = Make("prefab");
            object announced = null;
            EventBus.AddListener(BundleProxy.LoadedEvent, this, p => announced = p.Get<GameObject>(0));
            proxy.SetUp(prefab);
            made.Add(proxy.instance);
            Assert.AreNotSame(prefab, proxy.instance);
            Assert.AreSame(section.transform, proxy.instance.transform.parent);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), proxy.instance.transform.localPosition);
            Assert.AreEqual(new Vector3(2f, 2f, 2f), proxy.instance.transform.localScale);
            Assert.IsFalse(proxy.instance.activeSelf);
            Assert.IsFalse(proxy.alwaysActive);
            Assert.AreSame(section, announced);
        }

        [Test]
        public void AMissingAssetFallsBackToTheDefaultVariantAndThenHidesTheSection()
        {
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(BundleProbe.BundleBytes(0));
            Assert.IsTrue(Frames.RunUntil(() => request.isDone));
            AssetBundle bundle = request.assetBundle;
            try
            {
                BundleProxy.SetBundle(bundle);
                BundleProxy.SetTable("{}");
                GameObject section = Make("section");
                GameObject part = Make("part");
                part.transform.parent = section.transform;
                BundleProxy proxy = Make("proxy").AddComponent<BundleProxy>();
                proxy.transform.parent = part.transform;
                proxy.suffix = "_lod0";
                LogProbe.LogStart();
                proxy.LoadWithBase("Tree");
                Assert.IsTrue(Frames.RunUntil(() => !section.activeSelf, 50), "the section part was not hidden");
                Assert.AreEqual(BundleProxy.KeyPrefix + PlayerSaveData.DefaultVariantId + "_lod0", proxy.lastKey);
                Assert.AreEqual(1, FoundationFixture.Logged(2, "nothing under tree"));
                Assert.IsNull(proxy.instance);
            }
            finally
            {
                LogProbe.LogStop();
                BundleProxy.SetBundle(null);
                bundle.Unload(true);
            }
        }

        [Test]
        public void DatedRecordsSortOldestFirst()
        {
            var records = new List<DatedRecord>
            {
                new DatedRecord { TextA = "b", Date = new DateTime(2026, 3, 1) },
                new DatedRecord { TextA = "c", Date = new DateTime(2027, 1, 1) },
                new DatedRecord { TextA = "a", Date = new DateTime(2025, 12, 31) },
            };
            records.Sort();
            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, records.ConvertAll(r => r.TextA));
            Assert.AreEqual(0, records[0].CompareTo(new DatedRecord { Date = new DateTime(2025, 12, 31) }));
        }
    }
}
