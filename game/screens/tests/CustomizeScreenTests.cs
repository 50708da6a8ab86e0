using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Counts the showcase models that came to life.
    public class ShowcaseModelProbe : MonoBehaviour
    {
        public static readonly List<string> Woken = new List<string>();

        void Awake()
        {
            Woken.Add(name);
        }
    }

    public class CustomizeScreenTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<string> modelKeys = new List<string>();
        CustomizeScreen screen;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""ann"": {""variants"": {""v1"": ""ann_v1""}}},
                                {""deck"": {""variants"": {""v1"": ""deck_v1""}}}]}");
            ShowcaseModelProbe.Woken.Clear();
            Model("ann");
            Model("deck");
            ShowcaseModelProbe.Woken.Clear();
            CustomizeScreen.SelectedIds[0] = "ann";
            CustomizeScreen.SelectedIds[1] = "deck";
            screen = objects.Make("customize").AddComponent<CustomizeScreen>();
            screen.mount0 = objects.Make("mount0");
            screen.mount1 = objects.Make("mount1");
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            foreach (string key in modelKeys)
                AssetBundleLoader.PrefabTable.Remove(key);
            modelKeys.Clear();
            CustomizeScreen.SelectedIds[0] = CustomizeScreen.SelectedIds[1] = string.Empty;
            GameDataTables.Reset();
        }

        void Model(string id)
        {
            GameObject prefab = objects.Make(id);
            prefab.AddComponent<ShowcaseModelProbe>();
            objects.Make(CustomizeScreen.HiddenPartName).transform.parent = prefab.transform;
            prefab.SetActive(false);
            string key = AssetBundleLoader.ModelKey(id, "v1");
            AssetBundleLoader.PrefabTable[key] = prefab;
            modelKeys.Add(key);
        }

        bool Idle()
        {
            return !screen.loading && !screen.loadPending;
        }

        [Test]
        public void BothCategoriesInOneFrameLoadOneAfterTheOtherRiderFirst()
        {
            LogProbe.LogStart();
            screen.ShowSelection(0);
            screen.ShowSelection(1);
            Assert.IsTrue(screen.loading && screen.loadPending);
            Assert.IsTrue(Frames.RunUntil(Idle, 50));

            CollectionAssert.AreEqual(new[] { "ann(Clone)", "deck(Clone)" }, ShowcaseModelProbe.Woken);
            Assert.AreSame(screen.mount0.transform, screen.shownModels[0].transform.parent);
            Assert.AreSame(screen.mount1.transform, screen.shownModels[1].transform.parent);
            Assert.IsTrue(screen.shownModels[0].transform.Find(CustomizeScreen.HiddenPartName).gameObject.activeSelf);
            Assert.IsFalse(screen.shownModels[1].transform.Find(CustomizeScreen.HiddenPartName).gameObject.activeSelf,
                "the board's stand is hidden");
        }

        [Test]
        public void OfThreeRequestsTheThirdDoesNothingAndTheWaitingOneReadsTheLatestSelection()
        {
            LogProbe.LogStart();
            screen.ShowSelection(0);
            screen.ShowSelection(1);
            screen.ShowSelection(0);
            Model("bea");
            ShowcaseModelProbe.Woken.Clear();
            CustomizeScreen.SelectedIds[1] = "bea";
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""ann"": {""variants"": {""v1"": ""ann_v1""}}},
                                {""bea"": {""variants"": {""v1"": ""bea_v1""}}}]}");
            GameDataTables.Reset();
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            CollectionAssert.AreEqual(new[] { "ann(Clone)", "bea(Clone)" }, ShowcaseModelProbe.Woken);
        }

        [Test]
        public void AMissingAssetDropsTheOldModelAndFreesTheNextLoad()
        {
            GameObject old = objects.Make("old");
            screen.shownModels[0] = old;
            CustomizeScreen.SelectedIds[0] = "nobody";
            LogProbe.LogStart();
            screen.ShowSelection(0);
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            Assert.IsTrue(old == null);
            Assert.IsNull(screen.shownModels[0]);

            CustomizeScreen.SelectedIds[0] = "ann";
            screen.ShowSelection(0);
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            Assert.IsNotNull(screen.shownModels[0]);
        }

        // Shown, the screen takes the player's saved rider and board; a
        // category the save leaves empty keeps the screen's own pick.
        [TestCase("ann", "deck", "ann", "deck")]
        [TestCase(null, "deck", "ann", "deck")]
        public void ShownTheScreenStandsTheSavedSelectionsOnTheirMounts(string savedRider, string savedBoard,
                                                                       string rider, string board)
        {
            CustomizeScreen.SelectedIds[0] = savedRider == null ? "ann" : "nobody";
            CustomizeScreen.SelectedIds[1] = "nobody";
            SaveManager.Data.selectedItemIds[0] = savedRider;
            SaveManager.Data.selectedItemIds[1] = savedBoard;
            LogProbe.LogStart();
            screen.Show();
            CollectionAssert.AreEqual(new[] { rider, board }, CustomizeScreen.SelectedIds);
            Assert.IsTrue(screen.loading && screen.loadPending, "both loads asked for at once");
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            CollectionAssert.AreEqual(new[] { rider + "(Clone)", board + "(Clone)" }, ShowcaseModelProbe.Woken);
            Assert.AreSame(screen.mount0.transform, screen.shownModels[0].transform.parent);
            Assert.AreSame(screen.mount1.transform, screen.shownModels[1].transform.parent);
        }

        [Test]
        public void APickReplacesOnlyTheCurrentCategorysModel()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""ann"": {""variants"": {""v1"": ""ann_v1""}}},
                                {""deck"": {""variants"": {""v1"": ""deck_v1""}}, ""bea"": {""variants"": {""v1"": ""bea_v1""}}}]}");
            GameDataTables.Reset();
            Model("bea");
            SaveManager.Data.selectedItemIds[0] = "ann";
            SaveManager.Data.selectedItemIds[1] = "deck";
            LogProbe.LogStart();
            screen.Show();
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            GameObject rider = screen.shownModels[0];
            GameObject deck = screen.shownModels[1];

            screen.currentCategory = 1;
            screen.Select("bea");
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            Assert.AreEqual("bea", CustomizeScreen.SelectedIds[1]);
            Assert.AreEqual("bea(Clone)", screen.shownModels[1].name);
            Assert.IsTrue(deck == null, "the board it replaced is gone");
            Assert.AreSame(rider, screen.shownModels[0]);
            Assert.AreEqual("deck", SaveManager.Data.selectedItemIds[1], "a pick on the screen is not saved");
        }

        [Test]
        public void WithoutAMountTheOldModelStays()
        {
            GameObject old = objects.Make("old");
            screen.shownModels[1] = old;
            screen.mount1 = null;
            screen.ShowSelection(1);
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            Assert.AreSame(old, screen.shownModels[1]);
        }

        [Test]
        public void AScreenSwitchedOffMidLoadDoesNotHoldUpLaterLoads()
        {
            LogProbe.LogStart();
            screen.ShowSelection(0);
            screen.ShowSelection(1);
            screen.gameObject.SetActive(false);
            screen.gameObject.SetActive(true);
            screen.ShowSelection(1);
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            Assert.IsNotNull(screen.shownModels[1]);
        }
    }
}
