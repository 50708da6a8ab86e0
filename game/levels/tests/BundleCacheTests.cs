using System;
using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The bundle cache's registries and its single download slot.
    [TestFixture]
    public class BundleCacheTests
    {
        GameObject holder;
        BundleCache cache;
        DateTime now;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            now = new DateTime(2026, 1, 1);
            BundleCache.Now = () => now;
            holder = new GameObject("BundleCache");
            cache = holder.AddComponent<BundleCache>();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(holder);
            BundleCache.Now = () => DateTime.Now;
            Assert.IsTrue(BundleCache.SlotFree, "the slot outlives its cache");
        }

        static LoadedBundle Entry(string name)
        {
            return new LoadedBundle(name, 0, 0);
        }

        [Test]
        public void ASecondSlotRequestWaitsForTheFirstAndIsReportedOnceAfterTenSeconds()
        {
            var first = new DownloadSlotTicket(cache, "first");
            var second = new DownloadSlotTicket(cache, "second");
            cache.StartCoroutine(cache.WaitForDownloadSlot(first));
            Assert.AreEqual("first", BundleCache.SlotOwnerText);
            Assert.AreSame(cache, BundleCache.SlotOwner);
            cache.StartCoroutine(cache.WaitForDownloadSlot(second));
            Frames.Run(3);
            Assert.AreEqual("first", BundleCache.SlotOwnerText);
            Assert.AreEqual(0, FoundationFixture.Logged(0, "download slot"));

            now = now.AddSeconds(10.5);
            Frames.Run(3);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "has waited more than 10"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "held by BundleCache (first)"));

            BundleCache.FreeSlot(second);
            Assert.AreEqual("first", BundleCache.SlotOwnerText, "only the holder frees the slot");
            BundleCache.FreeSlot(first);
            Frames.Run(1);
            Assert.AreEqual("second", BundleCache.SlotOwnerText);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "took the download slot after more than 10"));
            BundleCache.FreeSlot(second);
        }

        [Test]
        public void CommitWithOnlyAPendingTilesetSwapsTheTileset()
        {
            LoadedBundle part = Entry("part"), next = Entry("next");
            cache.loadedBundles.Add(part);
            cache.currentTileset = Entry("old");
            cache.pendingTileset = next;
            Assert.IsTrue(FoundationFixture.RunToEnd(cache.CommitPendingBundles()));
            Assert.AreSame(next, cache.currentTileset);
            Assert.IsNull(cache.pendingTileset);
            CollectionAssert.AreEqual(new[] { part }, cache.loadedBundles);
        }

        [Test]
        public void CommitMakesThePendingBundlesTheLoadedOnes()
        {
            LoadedBundle a = Entry("a"), b = Entry("b"), tileset = Entry("tileset");
            cache.currentTileset = tileset;
            cache.loadedBundles.Add(Entry("old"));
            cache.pendingBundles.Add(a);
            cache.pendingBundles.Add(b);
            Assert.IsTrue(FoundationFixture.RunToEnd(cache.CommitPendingBundles()));
            CollectionAssert.AreEqual(new[] { a, b }, cache.loadedBundles);
            CollectionAssert.IsEmpty(cache.pendingBundles);
            Assert.AreSame(tileset, cache.currentTileset);
        }

        [Test]
        public void DiscardDropsWhatWasLoadedForTheNextTileset()
        {
            LoadedBundle part = Entry("part");
            cache.loadedBundles.Add(part);
            cache.pendingBundles.Add(Entry("pending"));
            cache.pendingTileset = Entry("next");
            Assert.IsTrue(FoundationFixture.RunToEnd(cache.DiscardPendingBundles()));
            CollectionAssert.IsEmpty(cache.pendingBundles);
            Assert.IsNull(cache.pendingTileset);
            CollectionAssert.AreEqual(new[] { part }, cache.loadedBundles);
        }

        // A holder that never reaches its end must not keep the slot.
        [TestCase("stop")]
        [TestCase("disable")]
        [TestCase("dispose")]
        public void TheSlotIsFreedWhenItsHolderIsCutShort(string how)
        {
            cache.pendingBundles.Add(Entry("pending"));
            IEnumerator commit = cache.CommitPendingBundles();
            if (how == "dispose")
            {
                Assert.IsTrue(commit.MoveNext());
                Frames.Run(1);
                Assert.IsTrue(commit.MoveNext(), "holds the slot across a frame");
                Assert.IsFalse(BundleCache.SlotFree);
                ((IDisposable)commit).Dispose();
            }
            else
            {
                cache.StartCoroutine(commit);
                Assert.IsFalse(BundleCache.SlotFree);
                if (how == "stop")
                    cache.StopAllCoroutines();
                else
                    holder.SetActive(false);
            }
            Assert.IsTrue(BundleCache.SlotFree);
            holder.SetActive(true);
            var later = new DownloadSlotTicket(cache, "later");
            cache.StartCoroutine(cache.WaitForDownloadSlot(later));
            Assert.AreEqual("later", BundleCache.SlotOwnerText, "a later operation does not wait");
            BundleCache.FreeSlot(later);
        }

        [Test]
        public void TwentyFiveMaterialsWaitAFrameBeforeTheFirstTheTenthAndTheTwentieth()
        {
            IEnumerator rebind = BundleCache.RebindMaterials(new Material[25]);
            var handledAtEachWait = new System.Collections.Generic.List<int>();
            while (rebind.MoveNext())
            {
                Assert.IsInstanceOf<WaitForEndOfFrame>(rebind.Current);
                handledAtEachWait.Add(FoundationFixture.Logged(0, "is missing"));
            }
            CollectionAssert.AreEqual(new[] { 0, 10, 20 }, handledAtEachWait);
            Assert.AreEqual(25, FoundationFixture.Logged(0, "is missing"));
        }

        // Remote parts come from the content host; its request count shows a fetch.
        [Test]
        public void APartAlreadyLoadedIsNotFetchedAgainNorAddedToThePending()
        {
            bool bundles = BundleSettings.BundlesEnabled;
            string contentBase = BundleSettings.ContentBase;
            try
            {
                using (var server = new LoopbackServer(new byte[] { 1, 2, 3 }, 404))
                {
                    BundleSettings.BundlesEnabled = true;
                    BundleSettings.ContentBase = server.Url("/");
                    cache.loadedBundles.Add(Entry(BundleCache.PartFileName(" desert ", 0)));
                    var answers = new System.Collections.Generic.List<string>();
                    cache.RequestPartAsset("desert", (asset, kind) => answers.Add(asset + "/" + kind), 0);
                    Assert.IsTrue(Frames.RunUntil(() => answers.Count == 1));
                    Assert.AreEqual(0, server.requests);

                    cache.RequestPartAsset("desert", (asset, kind) => answers.Add(asset + "/" + kind), 1);
                    Assert.IsTrue(Frames.RunUntil(() => answers.Count == 2));
                    Assert.AreEqual(1, server.requests, "a part of another kind is fetched");
                    CollectionAssert.AreEqual(new[] { "/0", "/1" }, answers, "no bundle: the answer is null");
                    CollectionAssert.IsEmpty(cache.pendingBundles);
                }
            }
            finally
            {
                BundleSettings.BundlesEnabled = bundles;
                BundleSettings.ContentBase = contentBase;
            }
        }

        [Test]
        public void AFailedLocalReadAnswersNullAndFreesTheSlot()
        {
            bool bundles = BundleSettings.BundlesEnabled;
            BundleSettings.BundlesEnabled = false;
            try
            {
                int answers = 0;
                OrvexEngine.Object answered = holder;
                cache.RequestPartAsset("no_such_tileset", (asset, kind) => { ++answers; answered = asset; }, 2);
                Assert.IsFalse(BundleCache.SlotFree, "a local read holds the slot");
                cache.RequestPartBundle("no_such_tileset", b => ++answers, 2);
                Assert.IsTrue(Frames.RunUntil(() => answers == 1 && BundleCache.SlotFree));
                Assert.IsNull(answered);
                Frames.Run(5);
                Assert.AreEqual(1, answers, "a failed local plain bundle is not answered");
                Assert.IsTrue(BundleCache.SlotFree);
                CollectionAssert.IsEmpty(cache.pendingBundles);
            }
            finally
            {
                BundleSettings.BundlesEnabled = bundles;
            }
        }

        // Runs the body with bundles taken from a content host that answers 404
        // (remote) or from the application's folder, which has none (local).
        static void WithBundleSource(bool remote, Action<LoopbackServer> body)
        {
            bool bundles = BundleSettings.BundlesEnabled;
            string contentBase = BundleSettings.ContentBase;
            try
            {
                using (var server = new LoopbackServer(new byte[] { 1, 2, 3 }, 404))
                {
                    BundleSettings.BundlesEnabled = remote;
                    BundleSettings.ContentBase = server.Url("/");
                    body(server);
                }
            }
            finally
            {
                BundleSettings.BundlesEnabled = bundles;
                BundleSettings.ContentBase = contentBase;
            }
        }

        [TestCase(true)]
        [TestCase(false)]
        public void AModelWhoseBundlesFailStillAnswersAndHoldsNothing(bool remote)
        {
            WithBundleSource(remote, server =>
            {
                var extra = new object();
                ModelBundleRecord record = null;
                var keys = new System.Collections.Generic.KeyValuePair<string, string>();
                cache.RequestModelBundles("models", "Rider", "Kart-Red", (r, k) => { record = r; keys = k; }, extra);
                Assert.IsTrue(Frames.RunUntil(() => record != null));
                Assert.AreSame(extra, record.extra);
                Assert.IsNull(record.first);
                Assert.IsNull(record.second);
                CollectionAssert.AreEqual(new[] { "Kart", "Red" }, record.description);
                Assert.AreEqual("rider", keys.Key);
                Assert.AreEqual("kart-red", keys.Value);
                CollectionAssert.IsEmpty(cache.loading);
                CollectionAssert.IsEmpty(cache.downloaded, "a failed bundle is not kept");
                Assert.IsTrue(BundleCache.SlotFree);
                if (remote)
                    Assert.AreEqual(2, server.requests, "the body bundle, then the variant's");
            });
        }

        [Test]
        public void AStoppedModelRequestLeavesNoKeyThatHoldsTheNext()
        {
            WithBundleSource(true, server =>
            {
                server.delayMilliseconds = 300;
                cache.RequestModelBundles("models", "rider", "kart", (r, k) => { }, null);
                Assert.IsTrue(Frames.RunUntil(() => cache.loading.Contains("models/rider")));
                cache.StopAllCoroutines();
                CollectionAssert.IsEmpty(cache.loading);

                server.delayMilliseconds = 0;
                ModelBundleRecord record = null;
                cache.RequestModelBundles("models", "rider", "kart", (r, k) => record = r, null);
                Assert.IsTrue(Frames.RunUntil(() => record != null), "the next request is not held");
            });
        }

        [TestCase(true)]
        [TestCase(false)]
        public void FailedTilesetMaterialsAndAssetListsStillAnswerAndFreeTheSlot(bool remote)
        {
            WithBundleSource(remote, server =>
            {
                var answers = new System.Collections.Generic.List<string>();
                cache.RequestTilesetMaterials("desert", (o, kind) => answers.Add("materials " + kind));
                cache.RequestPartAssetList("desert", (list, kind) => answers.Add("list " + (list == null) + " " + kind), 3);
                Assert.IsTrue(Frames.RunUntil(() => answers.Count == 2 && BundleCache.SlotFree));
                CollectionAssert.AreEquivalent(new[] { "materials 6", "list True 3" }, answers);
                Assert.IsNull(cache.pendingTileset);
                CollectionAssert.IsEmpty(cache.pendingBundles);
            });
        }

        [Test]
        public void TheCurrentTilesetsMaterialsAreNotFetchedAgain()
        {
            WithBundleSource(true, server =>
            {
                LoadedBundle current = Entry(BundleCache.TilesetMaterialFileName(" desert "));
                cache.currentTileset = current;
                int answers = 0;
                cache.RequestTilesetMaterials("desert", (o, kind) => ++answers);
                Assert.IsTrue(Frames.RunUntil(() => answers == 1));
                Assert.AreEqual(0, server.requests);
                Assert.AreSame(current, cache.currentTileset);
                Assert.IsNull(cache.pendingTileset);

                cache.RequestTilesetMaterials("forest", (o, kind) => ++answers);
                Assert.IsTrue(Frames.RunUntil(() => answers == 2));
                Assert.AreEqual(1, server.requests, "another tileset is fetched");
            });
        }

        [TestCase("Rider-red", "rider")]
        [TestCase("_Rider-blue", "rider")]
        [TestCase("kart", "kart")]
        public void ModelBundleKeysDropVariantAndMarker(string name, string key)
        {
            Assert.AreEqual(key, BundleCache.ModelBundleKey(name));
        }

        [Test]
        public void UnloadingAModelBundleThatIsNotLoadedOnlyLogs()
        {
            cache.downloaded["kart"] = null;
            Assert.IsTrue(FoundationFixture.RunToEnd(UnloadThenRun("wheel-1")));
            Assert.IsTrue(cache.downloaded.ContainsKey("kart"));
            Assert.IsTrue(FoundationFixture.RunToEnd(UnloadThenRun("Kart-2")));
            Assert.IsFalse(cache.downloaded.ContainsKey("kart"));
        }

        IEnumerator UnloadThenRun(string name)
        {
            yield return cache.StartUnloadModelBundle(name, true);
        }
    }
}
