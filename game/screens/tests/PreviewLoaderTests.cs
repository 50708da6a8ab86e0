using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PreviewLoaderTests
    {
        readonly TestObjects objects = new TestObjects();
        PreviewLoader loader;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            loader = objects.Make("preview").AddComponent<PreviewLoader>();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
        }

        static DefinitionEntry Entry(string id)
        {
            var entry = new DefinitionEntry { id = id };
            entry.VariantIds.Add(id + "_v1");
            return entry;
        }

        [Test]
        public void ARequestWaitsForTheLoadUnderWayAndAThirdMeanwhileIsDropped()
        {
            loader.loading = true;
            loader.Load(Entry("a"));
            Assert.IsTrue(loader.busy, "the second waits");
            loader.Load(Entry("b"));
            Frames.Run(3);
            Assert.IsTrue(loader.busy && loader.loading, "still waiting; the third ended at once");
            loader.loading = false;
            Frames.Run(1);
            Assert.IsFalse(loader.busy);
            Assert.IsTrue(loader.loading, "the waiting one now loads");
            Assert.IsTrue(Frames.RunUntil(() => !loader.loading, 10), "no mount: nothing to load");
            Assert.IsNull(loader.currentModel);
        }

        [Test]
        public void AFailedLoadFreesTheLoaderAndDropsTheOldModel()
        {
            loader.mount = objects.Make("mount").transform;
            GameObject old = objects.Make("old");
            loader.currentModel = old;
            LogProbe.LogStart();
            loader.Load(Entry("unknown"));
            Assert.IsTrue(Frames.RunUntil(() => !loader.loading, 20));
            Assert.IsTrue(old == null);
            Assert.IsNull(loader.currentModel);
            loader.Load(Entry("unknown"));
            Assert.IsTrue(loader.loading, "the next load starts at once");
        }

        [TestCase(AssetBundleLoader.CharacterKind, false, AssetBundleLoader.PreviewPose)]
        [TestCase(AssetBundleLoader.CharacterKind, true, AssetBundleLoader.SpecialPreviewPose)]
        [TestCase(AssetBundleLoader.BoardKind, true, AssetBundleLoader.BoardPreviewPose)]
        public void TheControllerFollowsTheKindAndThePoseFlag(int category, bool special, string expected)
        {
            Assert.AreEqual(expected, PreviewLoader.ControllerFor(category, special));
        }

        [Test]
        public void TheChosenVariantIsPreviewedElseTheFirst()
        {
            DefinitionEntry entry = Entry("rider");
            Assert.AreEqual("rider_v1", loader.GetVariantId(entry));
            SaveManager.Data.ownedItems[0].Add(new OwnedItemRecord("rider", true) { selectedVariant = "gold" });
            Assert.AreEqual("gold", loader.GetVariantId(entry));
        }
    }
}
