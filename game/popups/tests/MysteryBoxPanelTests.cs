using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The box tables: hands out the queued prizes, then the fallback.
    public sealed class BoxDrawsStandIn : IMysteryBoxDraws
    {
        public readonly Queue<MysteryBoxPrize> queued = new Queue<MysteryBoxPrize>();
        public MysteryBoxPrize fallback = new MysteryBoxPrize { type = 0, amount = 10 };
        public readonly List<int> boxTypes = new List<int>();

        public MysteryBoxPrize Draw(int boxType)
        {
            boxTypes.Add(boxType);
            return queued.Count > 0 ? queued.Dequeue() : fallback;
        }
    }

    [TestFixture]
    public class MysteryBoxPanelTests : PopupTest
    {
        BoxDrawsStandIn draws;

        [SetUp]
        public void BeginBoxes()
        {
            PopupServices.Reset();
            draws = new BoxDrawsStandIn();
            PopupServices.MysteryBoxes = draws;
            CurrencyWallet.Reset();
            SavedValueScrambler.StoreScheme();
        }

        [TearDown]
        public void EndBoxes()
        {
            PopupServices.Reset();
            CurrencyWallet.Reset();
        }

        MysteryBoxPanel Panel(int typeZero, int typeOne)
        {
            SaveManager.Data.BoxesOfTypeZero = typeZero;
            SaveManager.Data.BoxesOfTypeOne = typeOne;
            var panel = PopupKit.Part<MysteryBoxPanel>(objects, "boxes");
            panel.openAllGroup = objects.Make("open all");
            panel.openAllGroup.SetActive(false);
            panel.openAllButton = PopupKit.Part<UIItem>(objects, "open all button");
            panel.openButton = PopupKit.Part<UIItem>(objects, "open");
            for (int i = 0; i < panel.prizeGroups.Length; ++i)
                panel.prizeGroups[i] = objects.Make("group " + i);
            panel.SetArguments(PopupKit.Args());
            return panel;
        }

        [Test]
        public void TypeOneBoxesOpenFirst()
        {
            MysteryBoxPanel panel = Panel(1, 1);
            Assert.IsTrue(MysteryBoxPanel.IsOpen);
            panel.openButton.Click();
            Assert.AreEqual(0, SaveManager.Data.BoxesOfTypeOne);
            Assert.AreEqual(1, SaveManager.Data.BoxesOfTypeZero);
            CollectionAssert.AreEqual(new[] { 1 }, draws.boxTypes);
        }

        // golden boxes in stock, caption shown
        [TestCase(1, "Golden box")]
        [TestCase(0, "Plain box")]
        public void TheCaptionIsTheBoxTypesTextNotItsKey(int typeOne, string shown)
        {
            PopupKit.Strings("{ 'mystery_box_type_one': 'Golden box', 'mystery_box_type_zero': 'Plain box' }");
            SaveManager.Data.BoxesOfTypeZero = 1;
            SaveManager.Data.BoxesOfTypeOne = typeOne;
            var panel = PopupKit.Part<MysteryBoxPanel>(objects, "boxes");
            var caption = PopupKit.Part<LocalizedTextMesh>(objects, "caption");
            panel.captions = new[] { caption };
            panel.SetArguments(PopupKit.Args());
            Assert.AreEqual(shown, caption.Key);
        }

        // doubler owned, prize, first currency added
        [TestCase(true, 50, 100)]
        [TestCase(false, 50, 50)]
        public void TheDoublerDoublesAFirstCurrencyPrize(bool doubler, int prize, int added)
        {
            SaveManager.Data.DoubleCounterA = doubler;
            draws.fallback = new MysteryBoxPrize { type = 0, amount = prize };
            MysteryBoxPanel panel = Panel(1, 0);
            panel.OpenBox();
            Assert.AreEqual(added, SaveManager.Data.counterA);
            Assert.IsTrue(panel.prizeGroups[0].activeSelf);
        }

        // boxes in stock, open-all offered
        [TestCase(2, false)]
        [TestCase(3, true)]
        public void OpenAllNeedsThreeBoxes(int stock, bool offered)
        {
            Assert.AreEqual(offered, Panel(stock, 0).openAllGroup.activeSelf);
        }

        [Test]
        public void ANothingPrizeTakesTheBoxGrantsNothingAndStillSaves()
        {
            draws.fallback = new MysteryBoxPrize { type = 2, amount = 30 };
            MysteryBoxPanel panel = Panel(2, 0);
            panel.OpenBox();
            Assert.AreEqual(1, SaveManager.Data.BoxesOfTypeZero);
            Assert.AreEqual(0, SaveManager.Data.counterA);
            Assert.AreEqual(0, CurrencyWallet.Instance.First);
            Assert.AreEqual(1, PersistentDataSerialization.GetInt(SaveKeys.ValueI), "the taken box was saved");
        }

        [Test]
        public void AnOwnedVariantIsDrawnAgainAndAnEmptyStockDrawsNothing()
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false);
            SaveManager.Data.AddItemVariant(0, "r1", "red", false, true, false);
            draws.queued.Enqueue(new MysteryBoxPrize { type = 4, id = "r1", variantId = "red" });
            draws.queued.Enqueue(new MysteryBoxPrize { type = 4, id = "r1", variantId = "blue" });
            MysteryBoxPanel panel = Panel(1, 0);
            panel.OpenBox();
            Assert.IsTrue(SaveManager.Data.HasItemVariant(0, "r1", "blue"));
            Assert.AreEqual(2, draws.boxTypes.Count);

            panel.OpenBox();
            Assert.AreEqual(2, draws.boxTypes.Count, "no box, no draw");
            Assert.AreEqual(0, SaveManager.Data.BoxesOfTypeZero);
        }

        [Test]
        public void AnOpenAllStoppedHalfWayKeepsEveryTakenBoxsPrizeOnceAndSaved()
        {
            MysteryBoxPanel panel = Panel(4, 0);
            panel.openAllButton.Click();
            Assert.IsTrue(Frames.RunUntil(() => SaveManager.Data.BoxesOfTypeZero <= 2));
            Object.DestroyImmediate(panel.gameObject);
            Assert.IsFalse(MysteryBoxPanel.IsOpen);
            Frames.Run(200);

            int left = SaveManager.Data.BoxesOfTypeZero;
            Assert.Greater(left, 0, "stopped before the end");
            Assert.AreEqual(10 * (4 - left), SaveManager.Data.counterA, "one prize per taken box");
            Assert.AreEqual(4 - left, draws.boxTypes.Count);
            Assert.AreEqual(left, PersistentDataSerialization.GetInt(SaveKeys.ValueI));
            Assert.AreEqual(SaveManager.Data.counterA, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
        }

        [TestCase(4.0f, 100, TestName = "TheOpenAllChainPausesTwoSecondsByDefault")]
        [TestCase(1.0f, 25, TestName = "TheOpenAllChainPausesHalfTheOpeningDuration")]
        public void TheOpenAllChainPausesHalfTheOpeningDuration(float openDuration, int frames)
        {
            MysteryBoxPanel panel = Panel(3, 0);
            panel.openDuration = openDuration;
            panel.openAllButton.Click();
            Assert.IsTrue(Frames.RunUntil(() => SaveManager.Data.BoxesOfTypeZero == 2));
            int waited = 0;
            while (SaveManager.Data.BoxesOfTypeZero == 2 && waited < 1000)
            {
                Frames.Run(1);
                ++waited;
            }
            Assert.GreaterOrEqual(waited, frames - 1, "half the duration at 0.02 s a frame");
            Assert.Less(waited, frames + 10);
        }

        [Test]
        public void OpenAllOpensEveryBoxOneAfterTheOther()
        {
            MysteryBoxPanel panel = Panel(3, 0);
            panel.openAllButton.Click();
            panel.openAllButton.Click();
            Assert.IsTrue(Frames.RunUntil(() => SaveManager.Data.BoxesOfTypeZero == 0 && !panel.busy, 1000));
            Assert.AreEqual(30, SaveManager.Data.counterA);
            Assert.IsFalse(panel.openAllGroup.activeSelf);
        }

        // A single opening keeps its prize on show for the whole pause; with
        // a box left the boxes come back, with none the panel closes itself.
        [TestCase(2, false)]
        [TestCase(1, true)]
        public void ASingleOpeningPausesOnItsPrizeThenGoesOnOrCloses(int stock, bool closes)
        {
            MysteryBoxPanel panel = Panel(stock, 0);
            panel.openDuration = 1.0f;
            panel.openButton.Click();
            Assert.AreEqual(stock - 1, SaveManager.Data.BoxesOfTypeZero);
            int waited = 0;
            while (panel.busy && waited < 1000)
            {
                Frames.Run(1);
                ++waited;
            }
            Assert.GreaterOrEqual(waited, 49, "the whole second at 0.02 s a frame");
            Assert.Less(waited, 60);
            Frames.Run(2);
            Assert.AreEqual(closes, panel.accepted, "closed when no box is left");
            Assert.AreEqual(closes, panel.dismissed);
        }
    }
}
