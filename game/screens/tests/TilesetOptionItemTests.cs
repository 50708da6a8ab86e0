using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class TilesetOptionItemTests
    {
        readonly TestObjects objects = new TestObjects();
        ScriptedPopups popups;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            BundleDownloader.ClearState();
            popups = new ScriptedPopups();
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            ScreenPopups.Reset();
            BundleDownloader.ClearState();
        }

        // A downloader that has planned "desert" as installed and "forest" as still to come.
        void PlanBundles()
        {
            BundleDownloader.ParseManifest(
                "{\"manifest\":[{\"version\":1}],\"bundles\":{},\"extras\":{}," +
                "\"categories\":{\"desert\":{\"d1\":{\"version\":1}},\"forest\":{\"f1\":{\"version\":1}}}}");
            PlayerPrefs.SetInt("desert/d1", 1);
            PlayerPrefs.SetString("bundles_plan_categories", "{\"desert\":{\"d1\":1}}");
            GameObject owner = objects.Make("BundleDownloader");
            BundleDownloader downloader = owner.AddComponent<BundleDownloader>();
            owner.SetActive(false);
            downloader.BuildGroupPlan();
        }

        TilesetOptionItem Item(string tileset)
        {
            TilesetOptionItem item = objects.Make(tileset).AddComponent<TilesetOptionItem>();
            item.selectableState = objects.Make("selectable");
            item.selectedState = objects.Make("selected");
            item.thirdState = objects.Make("third");
            item.Setup(tileset);
            return item;
        }

        // The name shown is the text pack's entry for the tile set, not the
        // tile set's own name read as a key.
        [TestCase("classic", "Classic")]
        [TestCase("Desert", "Dune")]
        public void TheNameIsTheTextPacksEntryForTheTileset(string tileset, string shown)
        {
            GameUtility.SetPrefString("strings_en",
                "{\"tileset_classic_name\": \"Classic\", \"tileset_desert_name\": \"Dune\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            TilesetOptionItem item = objects.Make(tileset).AddComponent<TilesetOptionItem>();
            item.nameText = objects.Make("name").AddComponent<LocalizedTextMesh>();
            item.Setup(tileset);
            Assert.AreEqual(shown, item.nameText.Key);
        }

        // An item the data names sets itself up as it starts; one with no
        // name waits for its list to set it up.
        [Test]
        public void AnItemPlacedWithItsTilesetsNameSetsItselfUp()
        {
            PlanBundles();
            SaveManager.Data.selectionName = "Desert";
            TilesetOptionItem named = objects.Make("named").AddComponent<TilesetOptionItem>();
            named.tilesetName = "Desert";
            named.selectedState = objects.Make("selected");
            named.selectedState.SetActive(false);
            TilesetOptionItem unnamed = objects.Make("unnamed").AddComponent<TilesetOptionItem>();
            unnamed.selectedState = objects.Make("unnamed selected");
            unnamed.selectedState.SetActive(false);
            Frames.Run(1);
            Assert.IsTrue(named.selectedState.activeSelf);
            Assert.IsFalse(unnamed.selectedState.activeSelf);
        }

        [Test]
        public void ADownloadedTilesetIsRefreshedAtOnceAndNeverHidden()
        {
            PlanBundles();
            SaveManager.Data.selectionName = "Desert";
            TilesetOptionItem item = Item("Desert");
            Assert.IsTrue(item.selectedState.activeSelf);
            Assert.IsFalse(item.selectableState.activeSelf);
            Assert.IsFalse(item.thirdState.activeSelf);
        }

        [Test]
        public void AMissingBundleKeepsTheStatesHidden()
        {
            PlanBundles();
            TilesetOptionItem item = Item("Forest");
            Frames.Run(3);
            Assert.IsFalse(item.selectableState.activeSelf);
            Assert.IsFalse(item.selectedState.activeSelf);
        }

        [Test]
        public void WithoutADownloaderTheItemShowsItsStateAtOnce()
        {
            TilesetOptionItem item = Item("Forest");
            Assert.IsTrue(item.selectableState.activeSelf);
            Assert.IsFalse(item.selectedState.activeSelf);
        }

        [Test]
        public void ChoosingAnotherTilesetShowsTheNoticeAndAnnouncesOnceTheWorldIsReady()
        {
            TilesetOptionItem item = Item("Forest");
            int refreshes = 0;
            EventBus.AddListener(TilesetOptionItem.PanelsRefreshEvent, this, p => ++refreshes);
            SaveManager.Data.selectionName = "Forest";
            EventBus.Broadcast(TilesetOptionItem.SelectionChangedEvent);
            Assert.IsTrue(item.selectedState.activeSelf);
            Assert.AreEqual(1, popups.Count);
            var heard = new System.Collections.Generic.List<string>();
            EventBus.AddListener(PopupEvents.BusyFinished, this, p => heard.Add(p.Count > 0 && p.Get<bool>(0) ? "forced" : "held"));
            EventBus.AddListener(TilesetOptionItem.PanelsRefreshEvent, this, p => heard.Add("refresh"));
            Frames.Run(80);
            Assert.AreEqual(0, refreshes, "no transition manager is ready");
            CollectionAssert.IsEmpty(heard, "the notice stays while the world is not ready");

            // The world becomes ready: the notice is closed at once, then the panels hear.
            TilesetTransitionManager manager = objects.Make("tilesets").AddComponent<TilesetTransitionManager>();
            manager.layoutLoaded = manager.assetsLoaded = manager.lightmapsLoaded = true;
            manager.skyboxLoaded = manager.materialsLoaded = true;
            Assert.IsTrue(Frames.RunUntil(() => refreshes == 1, 10));
            CollectionAssert.AreEqual(new[] { "forced", "refresh" }, heard);
        }
    }
}
