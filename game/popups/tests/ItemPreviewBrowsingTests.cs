using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The preview browsing the second table: which item it opens on, the
    // serialised model loads, the settled selection and the two views.
    [TestFixture]
    public class ItemPreviewBrowsingTests : PopupTest
    {
        readonly List<string> modelKeys = new List<string>();
        System.Action<BlendWeights> setSkinQuality;
        int modelsShown;

        [SetUp]
        public void BeginBrowsing()
        {
            PopupKit.Strings("{ 'item_preview_heading': 'a {name}', 'b1_name': 'One', 'b2_name': 'Two', 'b3_name': 'Three' }");
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                (@"{'tables': [{}, {'b1': {'name': 'b1_name', 'variants': {'menu': 'b1_menu'}},
                                   'b2': {'name': 'b2_name', 'variants': {'menu': 'b2_menu'}},
                                   'b3': {'name': 'b3_name', 'variants': {'menu': 'b3_menu'}}}]}").Replace('\'', '"'));
            objects.Make("loader").AddComponent<AssetBundleLoader>();
            // The quality settings are the graphics host's.
            setSkinQuality = AssetBundleLoader.SetSkinQuality;
            AssetBundleLoader.SetSkinQuality = q => { };
            foreach (string id in new[] { "b1", "b2", "b3" })
                Model(id);
            modelsShown = 0;
            EventBus.AddListener(ItemPreviewPanel.ModelShownEvent, this, p => ++modelsShown);
            Tutorial.Current = null;
        }

        [TearDown]
        public void EndBrowsing()
        {
            foreach (string key in modelKeys)
                AssetBundleLoader.PrefabTable.Remove(key);
            modelKeys.Clear();
            AssetBundleLoader.SetSkinQuality = setSkinQuality;
            GameDataTables.Reset();
            Tutorial.Current = null;
            ItemPreviewPanel.DisplayedItemId = ItemPreviewPanel.RequestedItemId = null;
        }

        void Model(string id)
        {
            GameObject prefab = objects.Make(id);
            objects.Make(CustomizeScreen.HiddenPartName).transform.parent = prefab.transform;
            prefab.SetActive(false);
            string key = AssetBundleLoader.ModelKey(id, ItemPreviewPanel.ModelVariant);
            AssetBundleLoader.PrefabTable[key] = prefab;
            modelKeys.Add(key);
        }

        ItemPreviewPanel Panel(params object[] arguments)
        {
            var panel = PopupKit.Part<ItemPreviewPanel>(objects, "preview");
            panel.modelHolder = objects.Make("mount").transform;
            panel.modelPlayer = RevealFixture.Player(objects, "model stage");
            panel.viewA = RevealFixture.Player(objects, "view A");
            panel.viewB = RevealFixture.Player(objects, "view B");
            panel.viewB.gameObject.SetActive(false);
            panel.viewButton = PopupKit.Part<UIItem>(objects, "view button");
            panel.titleText = PopupKit.Part<LocalizedTextMesh>(objects, "title");
            panel.SetArguments(PopupKit.Args(arguments));
            return panel;
        }

        bool Idle(ItemPreviewPanel panel)
        {
            return !panel.loading && !panel.loadPending;
        }

        string ShownModel(ItemPreviewPanel panel)
        {
            return panel.model != null ? panel.model.name : null;
        }

        [Test]
        public void OpeningWithoutAModelLoadsAtOnceAndShowsTheModelUnderTheMount()
        {
            ItemPreviewPanel panel = Panel("b2");
            Assert.IsTrue(panel.loading, "no hide sequence to wait for: the load starts in the same frame");
            Assert.IsFalse(panel.modelPlayer.playing);
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 50));
            Assert.AreEqual("b2", ItemPreviewPanel.DisplayedItemId);
            StringAssert.StartsWith("b2", ShownModel(panel));
            Assert.AreSame(panel.modelHolder.transform, panel.model.transform.parent);
            Assert.IsTrue(panel.model.activeSelf);
            Assert.IsFalse(panel.model.transform.Find(CustomizeScreen.HiddenPartName).gameObject.activeSelf);
            Assert.IsTrue(panel.modelShown);
            Assert.AreEqual(1, modelsShown);
            Assert.AreEqual("a Two", panel.titleText.key);
        }

        // The menu has no loader object: the preview still shows the model.
        [Test]
        public void TheModelShowsInAMenuWithoutALoader()
        {
            Object.DestroyImmediate(AssetBundleLoader.Instance.gameObject);
            Assert.IsFalse(AssetBundleLoader.Exists);
            ItemPreviewPanel panel = Panel("b3");
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 50));
            StringAssert.StartsWith("b3", ShownModel(panel));
            Assert.AreSame(panel.modelHolder.transform, panel.model.transform.parent);
            Assert.AreEqual(1, modelsShown);
            Assert.AreEqual(0, FoundationFixture.Logged(0, "ItemPreviewPanel: "), "no error");
        }

        // argument, selected board, tutorial stage (0: none), the id shown
        [TestCase("b3", "b2", 0, "b3")]
        [TestCase(null, "b2", 0, "b2")]
        [TestCase("", "b2", 0, "b2")]
        [TestCase(null, null, 0, "board_default")]
        [TestCase("b3", "b2", 1300, ItemPreviewPanel.TutorialItemId)]
        [TestCase("b3", "b2", 1319, ItemPreviewPanel.TutorialItemId)]
        [TestCase("b3", "b2", 1320, "b3")]
        public void TheSetUpPicksTheItemShown(string argument, string selected, int stage, string shown)
        {
            SaveManager.Data.SetSelectedItemId(ItemPreviewPanel.BrowsedTable, selected);
            if (stage != 0)
                Tutorial.Current = new Tutorial { stage = stage };
            Panel(argument);
            Assert.AreEqual(shown, ItemPreviewPanel.DisplayedItemId);
            Assert.AreEqual(shown, ItemPreviewPanel.RequestedItemId);
        }

        [Test]
        public void ThreeRequestsLoadTheFirstAndTheSecondWithTheIdDisplayedWhenItBeginsAndDropTheThird()
        {
            ItemPreviewPanel panel = Panel("b1");
            panel.ReloadModel();
            panel.ReloadModel();
            Assert.IsTrue(panel.loading && panel.loadPending);
            ItemPreviewPanel.DisplayedItemId = "b3";
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 80));
            Assert.AreEqual(2, modelsShown, "the third request ended at once");
            StringAssert.StartsWith("b3", ShownModel(panel));
            Assert.AreEqual(1, panel.modelHolder.transform.childCount, "the first model was replaced");
        }

        [Test]
        public void ASecondLoadHidesTheShownModelFirst()
        {
            ItemPreviewPanel panel = Panel("b1");
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 50));
            ItemPreviewPanel.DisplayedItemId = "b2";
            panel.ReloadModel();
            Assert.IsFalse(panel.modelShown);
            Assert.IsTrue(panel.modelPlayer.playing, "the hide sequence plays before the load");
            Assert.AreEqual(1, modelsShown);
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 50));
            Assert.AreEqual(2, modelsShown);
        }

        [Test]
        public void SelectionsWithinAQuarterSecondCostOneLoadOfTheLast()
        {
            ItemPreviewPanel panel = Panel("b1");
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 50));
            panel.OnSelectionChanged("b2");
            Frames.Run(5);
            panel.OnSelectionChanged("b3");
            Frames.Run(5);
            Assert.AreEqual("b1", ItemPreviewPanel.DisplayedItemId, "not settled yet");
            Assert.IsTrue(Frames.RunUntil(() => ItemPreviewPanel.DisplayedItemId == "b3", 20));
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel) && panel.modelShown, 50));
            Assert.AreEqual(2, modelsShown, "b2 was never loaded");
            StringAssert.StartsWith("b3", ShownModel(panel));
            Assert.AreEqual("a Three", panel.titleText.key);
        }

        [Test]
        public void SettlingOnTheDisplayedItemLoadsNothing()
        {
            ItemPreviewPanel panel = Panel("b1");
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 50));
            panel.OnSelectionChanged("b2");
            panel.OnSelectionChanged("b1");
            Frames.Run(30);
            Assert.AreEqual(1, modelsShown);
            Assert.IsTrue(panel.modelShown);
        }

        [Test]
        public void ALoadWithoutAModelIsLoggedAndLaterLoadsStillRun()
        {
            ItemPreviewPanel panel = Panel("missing");
            Assert.IsTrue(Frames.RunUntil(() => Idle(panel), 50));
            Assert.AreEqual(1, FoundationFixture.Logged(0, ItemPreviewPanel.NoCallbackError + "missing"));
            Assert.IsNull(panel.model);
            Assert.AreEqual(0, modelsShown);
            panel.OnSelectionChanged("b2");
            Assert.IsTrue(Frames.RunUntil(() => modelsShown == 1, 50));
            StringAssert.StartsWith("b2", ShownModel(panel));
        }

        [Test]
        public void TheViewButtonCrossFadesBetweenTheTwoViews()
        {
            ItemPreviewPanel panel = Panel("b1");
            panel.viewButton.Click();
            Assert.IsTrue(panel.viewB.gameObject.activeSelf);
            Assert.IsTrue(panel.viewA.gameObject.activeSelf, "view A stays until its hide sequence ends");
            Assert.IsTrue(Frames.RunUntil(() => panel.viewBShown, 30));
            Assert.IsFalse(panel.viewA.gameObject.activeSelf);

            panel.viewButton.Click();
            Assert.IsTrue(Frames.RunUntil(() => !panel.viewBShown, 30));
            Assert.IsTrue(panel.viewA.gameObject.activeSelf);
            Assert.IsFalse(panel.viewB.gameObject.activeSelf);
        }

        [Test]
        public void ASecondPressDuringAToggleSwitchesToTheSameView()
        {
            ItemPreviewPanel panel = Panel("b1");
            panel.viewButton.Click();
            panel.viewButton.Click();
            Frames.Run(30);
            Assert.IsTrue(panel.viewBShown);
            Assert.IsTrue(panel.viewB.gameObject.activeSelf);
            Assert.IsFalse(panel.viewA.gameObject.activeSelf);
        }

        [Test]
        public void ClosingAnnouncesItAndUnloadsTheMenuModelBundles()
        {
            AssetBundleLoader.registry["menu model"] = new LoadedBundle("menu model", 1, 1);
            AssetBundleLoader.registry["race racer"] = new LoadedBundle("race racer", 1, 3);
            bool announced = false;
            EventBus.AddListener(ItemPreviewPanel.ClosedEvent, this, p => announced = true);
            try
            {
                ItemPreviewPanel panel = Panel("b1");
                Object.DestroyImmediate(panel.gameObject);
                Assert.IsTrue(announced);
                CollectionAssert.AreEquivalent(new[] { "race racer" }, AssetBundleLoader.registry.Keys);
            }
            finally
            {
                AssetBundleLoader.registry.Clear();
            }
        }
    }
}
