using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class QuickContinuePanelTests : RaceTest
    {
        QuickContinuePanel panel;
        string balanceShown;
        ScriptedStore store;

        [SetUp]
        public void Open()
        {
            ContinuePanelFixture.Session();
            store = new ScriptedStore();
            StorePurchaseFlow.Current = store;
            panel = RaceFixture.Make("quick").AddComponent<QuickContinuePanel>();
            panel.priceTag = ContinuePanelFixture.Tag();
            panel.hurryButton = RaceFixture.Make("hurry").AddComponent<ClickButton>();
            panel.balanceText = RaceFixture.Make("balance").AddComponent<TextLabel>();
            // What a text mesh beside the label would show.
            panel.balanceText.changed = label => balanceShown = label.text;
            panel.countdownBar = RaceFixture.Make("bar").AddComponent<SlicedSprite>();
            panel.barMinWidth = 10;
            panel.barMaxWidth = 110;
            panel.duration = 2f;
            SaveManager.Data.SetCounterB(7);
            panel.SetArguments(new EventPayload(new object[0]));
        }

        [TearDown]
        public void Close()
        {
            StorePurchaseFlow.Reset();
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
        }

        [Test]
        public void WithoutTapsItClosesCancelledWhenTheTimeIsUsedUp()
        {
            Assert.AreEqual("7", panel.balanceText.text);
            Assert.AreEqual("7", balanceShown, "the label shows it");
            LoopProbe.LoopRunFrames(19, 0.1f);
            Assert.IsFalse(panel.dismissed);
            Assert.AreEqual(10f + 100f * panel.timeLeft / 2f, panel.countdownBar.width, 1e-3f);
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsTrue(panel.dismissed);
            Assert.IsFalse(panel.accepted);
        }

        [Test]
        public void ThreeTapsRunTheCountdownFourTimesAsFast()
        {
            for (int i = 0; i < 3; ++i)
                panel.hurryButton.Click();
            LoopProbe.LoopRunFrames(6, 0.1f);
            Assert.IsTrue(panel.dismissed);
        }

        [Test]
        public void PayingSpendsThePriceOnceAndTheCountdownCannotCancelIt()
        {
            Assert.IsTrue(panel.priceTag.Buy());
            LoopProbe.LoopRunFrames(30, 0.1f);
            Assert.IsTrue(panel.accepted);
            Assert.IsFalse(panel.dismissed);
            Assert.AreEqual(7 - ContinuePanelFixture.Price, SaveManager.Data.counterB);
        }

        // store outcome, accepted, balance left (3 short + 10 bought - 5)
        [TestCase(StorePurchaseFlow.Succeeded, true, 8)]
        [TestCase(StorePurchaseFlow.Failed, false, 3)]
        public void AShortfallWaitsForTheStoreThenTriesOnce(int outcome, bool accepted, int balance)
        {
            SaveManager.Data.SetCounterB(3);
            Assert.IsFalse(panel.priceTag.Buy());
            LoopProbe.LoopRunFrames(1, 0.1f);
            float width = panel.countdownBar.width;
            LoopProbe.LoopRunFrames(40, 0.1f);
            Assert.IsFalse(panel.dismissed || panel.accepted, "the countdown stops while buying");
            Assert.AreEqual(width, panel.countdownBar.width);
            store.state = outcome;
            store.credit = 10;
            LoopProbe.LoopRunFrames(3, 0.1f);
            Assert.AreEqual(accepted, panel.accepted);
            Assert.AreEqual(!accepted, panel.dismissed);
            Assert.AreEqual(1, store.begun);
            Assert.AreEqual(balance, SaveManager.Data.counterB);
        }
    }
}
