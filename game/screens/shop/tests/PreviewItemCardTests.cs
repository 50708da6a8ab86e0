using System.IO;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The preview card's model, built from a board bundle the data builder
    // wrote (GAME_MODEL_BUNDLES), read from the streaming-assets folder.
    [TestFixture]
    public class PreviewItemCardTests : RaceTest
    {
        const string BundleFile = "boards/board_plain.bundle";
        string copied;

        [SetUp]
        public void Begin()
        {
            string source = System.Environment.GetEnvironmentVariable("GAME_MODEL_BUNDLES");
            if (string.IsNullOrEmpty(source))
                Assert.Fail("GAME_MODEL_BUNDLES names no model bundles");
            AssetBundleLoader.ResetState();
            StartupStepGate.Release();
            BundleSettings.BundlesEnabled = false;
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                                      "{'tables': [ {}, {'board_b': {'variants': {'plain': 'board_plain', 'single': 'board_single'}}} ]}");
            GameDataTables.Reset();
            ShopServices.Reset();
            copied = Path.Combine(Application.streamingAssetsPath, BundleFile);
            Directory.CreateDirectory(Path.GetDirectoryName(copied));
            File.Copy(Path.Combine(source, BundleFile), copied, true);
        }

        [TearDown]
        public void End()
        {
            if (copied == null)
                return;
            AssetBundleLoader.UnloadAllBundles();
            AssetBundleLoader.ResetState();
            StartupStepGate.Release();
            ShopServices.Reset();
            GameDataTables.Reset();
            File.Delete(copied);
            copied = null;
        }

        [Test]
        public void ThePreviewOfTheFirstVariantSitsOnTheAnchorAndTheScreenIsTold()
        {
            var card = RaceFixture.Make("board_b").AddComponent<PreviewItemCard>();
            card.category = 1;
            card.previewAnchor = RaceFixture.Make("anchor").transform;
            card.previewAnchor.position = new Vector3(0f, 3f, 0f);
            GameObject shown = null;
            ShopServices.PreviewShown = model => shown = model;

            card.ShowItem("board_b");
            Assert.IsTrue(Frames.RunUntil(() => shown != null));
            Assert.AreSame(card.previewInstance, shown);
            Assert.AreSame(card.previewAnchor, shown.transform.parent);
            Assert.AreEqual(Vector3.zero, shown.transform.localPosition);
            Assert.AreEqual(Vector3.one, shown.transform.localScale);
            StringAssert.StartsWith("board_plain", shown.name);
            foreach (LoadedBundle record in AssetBundleLoader.registry.Values)
                Assert.AreEqual(PreviewItemCard.PreviewBundleLevel, record.Level, "kept with the previews");
        }
    }
}
