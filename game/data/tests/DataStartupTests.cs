using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The data tables' start-up steps: in the default step list after the
    // text store, run by the real start-up loader, and holding off while the
    // stored texts are not in.
    [TestFixture]
    public class DataStartupTests : RaceTest
    {
        const string TablesV1 = "{\"tables\": [{\"rider\": {\"stats\": [1]}}]}";
        const string TablesV2 = "{\"tables\": [{\"rider\": {\"stats\": [2]}, \"other\": {}}]}";
        const string ItemsV2 = "{\"city\": {\"title\": \"city_title\", \"level\": \"race_city\"}}";
        const string ListsV2 = "[[1, 2], [3]]";

        GameObject persistent;
        LoadResponse savedTexts;
        System.Func<int> savedGeneration;
        System.Action<int> savedSleep;
        IGameDataTables savedDataTables;

        [SetUp]
        public void Begin()
        {
            savedTexts = GameUtility.Instance.GetLoadResponse();
            // The test host has no device to ask.
            savedGeneration = DeviceFacts.Generation;
            savedSleep = DeviceFacts.SetSleepTimeout;
            DeviceFacts.Generation = () => 11;
            DeviceFacts.SetSleepTimeout = seconds => { };
            savedDataTables = FoundationServices.DataTables;
            FoundationServices.DataTables = null;
            FoundationServices.DefinitionTables = null;
            OwnableCatalog.Upgrades = null;
            CountedItemCatalog.Reset();
            KeyedListRegistry.Reset();
            ItemChargeManager.Reset();
            Loader.ResetLoadState();
            GameUtility.Instance.SetLoadResponse(false, false, string.Empty);
        }

        [TearDown]
        public void End()
        {
            if (persistent != null)
                Object.Destroy(persistent);
            if (CoroutineScheduler.Exists)
                Object.Destroy(CoroutineScheduler.Instance.gameObject);
            Frames.Run(1);
            LoadStepOrder.ResetToDefaults();
            LoadFollowUps.ResetToDefaults();
            Loader.ResetLoadState();
            GameUtility.Instance.SetLoadResponse(savedTexts.done, savedTexts.succeeded, savedTexts.message);
            DeviceFacts.Generation = savedGeneration;
            DeviceFacts.SetSleepTimeout = savedSleep;
            FoundationServices.DataTables = savedDataTables;
            FoundationServices.DefinitionTables = null;
            OwnableCatalog.Upgrades = null;
            CountedItemCatalog.Reset();
            FoundationServices.ItemCatalog = null;
            KeyedListRegistry.Reset();
            ItemChargeManager.Reset();
        }

        // The first version of each table is read before the start-up; the
        // second is stored after it, so only a step that ran reads it.
        static void StoreSecondVersions()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, TablesV1);
            Assert.IsNotNull(GameDataTables.Instance.TryGetEntry(0, "rider"));
            Assert.IsNull(CountedItemCatalog.TryGetItem("city"));
            Assert.AreEqual(0, KeyedListRegistry.Instance.GetList(0).Count);
            GameUtility.SetPrefString(GameDataTables.DocumentKey, TablesV2);
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, ItemsV2);
            GameUtility.SetPrefString(KeyedListRegistry.DocumentKey, ListsV2);
            GameUtility.SetPrefString(ItemChargeManager.DocumentKey, "{\"charges\": 3}");
        }

        static List<ILoadable> DefaultSteps()
        {
            LoadStepOrder.ResetToDefaults();
            var steps = new List<ILoadable>();
            LoadStepOrder.Fill(steps);
            return steps;
        }

        [Test]
        public void TheDataStepsFollowTheTextStoreAndPrecedeTheContentCatalogue()
        {
            List<ILoadable> steps = DefaultSteps();
            var data = new ILoadable[]
            {
                GameDataTables.Startup, CountedItemCatalog.Startup, KeyedListRegistry.Startup, ItemChargeManager.Instance,
            };
            int previous = steps.IndexOf(GameUtility.Instance);
            foreach (ILoadable step in data)
            {
                int index = steps.IndexOf(step);
                Assert.Greater(index, previous, "in start-up order");
                previous = index;
            }
            Assert.Less(previous, steps.IndexOf(ContentCatalog.Instance));
        }

        [Test]
        public void TheStartUpLoaderRunsTheDataStepsAndTheTablesReadTheirDocumentsAgain()
        {
            StoreSecondVersions();
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            LoadStepOrder.Clear();
            LoadStepOrder.Set(LoadStepOrder.DataTables, () => GameDataTables.Startup);
            LoadStepOrder.Set(LoadStepOrder.CountedItems, () => CountedItemCatalog.Startup);
            LoadStepOrder.Set(LoadStepOrder.KeyedLists, () => KeyedListRegistry.Startup);
            LoadStepOrder.Set(LoadStepOrder.ItemCharges, () => ItemChargeManager.Instance);
            LoadFollowUps.Clear();
            new GameObject("scheduler").AddComponent<CoroutineScheduler>();
            persistent = new GameObject("Persistent");
            persistent.AddComponent<Loader>();

            Assert.IsTrue(Frames.RunUntil(() => Loader.IsLoaded));
            Assert.AreEqual(2f, GameDataTables.Instance.TryGetEntry(0, "rider").GetStat(0));
            Assert.IsNotNull(GameDataTables.Instance.TryGetEntry(0, "other"));
            Assert.AreEqual("race_city", CountedItemCatalog.TryGetItem("city").levelName);
            // The reminder of the player's selection finds the item's name.
            Assert.AreEqual("city_title", FoundationServices.ItemCatalog.GetDisplayNameKey("city"));
            Assert.IsNull(FoundationServices.ItemCatalog.GetDisplayNameKey("elsewhere"));
            CollectionAssert.AreEqual(new[] { 1f, 2f }, KeyedListRegistry.Instance.GetList(0));
            Assert.IsTrue(ItemChargeManager.Instance.IsReady);
            Assert.AreEqual(3, (int)ItemChargeManager.Instance.Configuration["charges"]);
            Assert.IsTrue(GameDataTables.Startup.GetLoadResponse().succeeded);
            // The save and the shop's cards find the loaded definitions through the foundation.
            Assert.IsNotNull(FoundationServices.DefinitionTables);
            Assert.AreSame(FoundationServices.DefinitionTables, FoundationServices.DataTables);
            CollectionAssert.Contains(FoundationServices.DataTables.GetTableEntries(0), "other");
            Assert.AreSame(FoundationServices.DefinitionTables, OwnableCatalog.Upgrades, "the upgrade grants read the same levels");
            Assert.AreSame(GameDataTables.Instance.TryGetEntry(0, "other"),
                           FoundationServices.DefinitionTables.TryGetRecord(0, "other"));
        }

        [Test]
        public void AStepThatFindsTheTextsNotLoadedSetsNoResponseAndReadsNothing()
        {
            StoreSecondVersions();
            foreach (ILoadable step in new ILoadable[] { GameDataTables.Startup, CountedItemCatalog.Startup, KeyedListRegistry.Startup })
            {
                Assert.IsTrue(FoundationFixture.RunToEnd(step.LoadRoutine()));
                Assert.IsFalse(step.GetLoadResponse().done);
                Assert.IsFalse(step.GetLoadResponse().succeeded);
            }
            Assert.AreEqual(3, FoundationFixture.Logged(0, "the stored texts are not loaded yet"));
            Assert.IsNull(GameDataTables.Instance.TryGetEntry(0, "other"), "the tables keep what they had");
            Assert.IsNull(FoundationServices.DefinitionTables, "nothing is offered before the tables are read");
            Assert.IsNull(CountedItemCatalog.TryGetItem("city"));
            Assert.AreEqual(0, KeyedListRegistry.Instance.GetList(0).Count);
        }

        [Test]
        public void AnEarlierPassesResponseDoesNotStandForALaterOne()
        {
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            Assert.IsTrue(FoundationFixture.RunToEnd(GameDataTables.Startup.LoadRoutine()));
            Assert.IsTrue(GameDataTables.Startup.GetLoadResponse().done);
            GameUtility.Instance.SetLoadResponse(false, false, string.Empty);
            Assert.IsTrue(FoundationFixture.RunToEnd(GameDataTables.Startup.LoadRoutine()));
            Assert.IsFalse(GameDataTables.Startup.GetLoadResponse().done);
        }

        // The charge settings need no stored texts: a missing or unreadable
        // document leaves no configuration and still lets the start-up on.
        [TestCase(null, 0, false)]
        [TestCase("{\"charges\": ", 1, false)]
        [TestCase("{\"charges\": 2}", 0, true)]
        public void TheChargeSettingsAlwaysReportLoaded(string text, int errors, bool configured)
        {
            if (text != null)
                GameUtility.SetPrefString(ItemChargeManager.DocumentKey, text);
            ItemChargeManager manager = ItemChargeManager.Instance;
            Assert.IsFalse(manager.IsReady);
            Assert.IsTrue(FoundationFixture.RunToEnd(manager.LoadRoutine()));
            Assert.IsTrue(manager.IsReady);
            Assert.IsTrue(manager.GetLoadResponse().done && manager.GetLoadResponse().succeeded);
            Assert.AreEqual(configured, manager.Configuration != null);
            Assert.AreEqual(errors, FoundationFixture.Logged(0, ItemChargeManager.DocumentKey));
        }
    }
}
