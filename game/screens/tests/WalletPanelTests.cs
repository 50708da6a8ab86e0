using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The wallet panel's gain and spend notices.
    [TestFixture]
    public class WalletPanelTests
    {
        GameObject panelObject, notice;
        WalletPanel panel;
        LocalizedTextMesh noticeText;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            CurrencyWallet.Reset();
            panelObject = new GameObject("Wallet");
            panel = panelObject.AddComponent<WalletPanel>();
            notice = new GameObject("Notice");
            notice.transform.parent = panelObject.transform;
            var text = new GameObject("Text");
            text.transform.parent = notice.transform;
            noticeText = text.AddComponent<LocalizedTextMesh>();
            notice.AddComponent<SequencePlayer>();
            notice.SetActive(false);
            panel.noticeObject = notice;
            panel.balanceLabel = panelObject.AddComponent<LocalizedTextMesh>();
        }

        [TearDown]
        public void End()
        {
            if (panelObject != null)
                OrvexEngine.Object.DestroyImmediate(panelObject);
            ShopPurchasableManager.Reset();
            CurrencyWallet.Reset();
            FoundationFixture.Reset();
        }

        sealed class MissingPopup : PopupDescriptor
        {
            public override void Init()
            {
                Init("Popups/NoSuchPopup", "Missing");
            }
        }

        [Test]
        public void APopupHoldsTheInputUntilItEndsAndClosesTheOpenPanelsFirst()
        {
            var heard = new System.Collections.Generic.List<string>();
            foreach (string name in new[] { PopupInput.HeldEvent, ContentMapNode.TouchInputEvent,
                                            PopupEvents.CloseAllPanels })
            {
                string eventName = name;
                EventBus.AddListener(name, this, p => heard.Add(eventName + (p.Count > 0 ? " " + p.Get<bool>(0) : "")));
            }
            LogProbe.LogStart();
            var managerObject = new GameObject("Popups");
            managerObject.AddComponent<PopupManager>();
            try
            {
                bool done = false;
                panel.StartCoroutine(ShowThen(() => done = true));
                Assert.IsTrue(Frames.RunUntil(() => done));
                CollectionAssert.AreEqual(new[] { "PopupInputHeld True", "TouchInputEnabled False", "CloseAllPanelsEvent",
                                                  "TouchInputEnabled True", "PopupInputHeld False" }, heard);
            }
            finally
            {
                LogProbe.LogStop();
                EventBus.RemoveListenersOf(this);
                OrvexEngine.Object.DestroyImmediate(managerObject);
            }
        }

        IEnumerator ShowThen(System.Action done)
        {
            yield return panel.StartCoroutine(WalletPanel.ShowPopupHoldingInput(new MissingPopup(), false));
            done();
        }

        [Test]
        public void SpendingWithoutAnEffectSetsTheTextsAndShowsAndHidesTheNoticeInOneStep()
        {
            SaveManager.Data.SetCounterA(1234);
            SaveManager.Data.SetCounterB(7);
            Assert.IsFalse(panel.AnimateSpend(25).MoveNext());
            Assert.AreEqual("25", noticeText.Key);
            Assert.AreEqual("1,233 / 7", panel.balanceLabel.Key);
            Assert.IsFalse(notice.activeSelf);
        }

        [Test]
        public void AGainPlaysTheEffectOverTheNoticeAndClearsTheRunningFlag()
        {
            var effectObject = new GameObject("Effect");
            effectObject.transform.parent = panelObject.transform;
            panel.effectSequence = effectObject.AddComponent<SequencePlayer>();
            effectObject.SetActive(false);
            panel.animationRunning = true;
            IEnumerator gain = panel.AnimateGain(40);
            Assert.IsTrue(gain.MoveNext());
            Assert.AreEqual("+40", noticeText.Key);
            Assert.IsTrue(notice.activeSelf);
            Assert.IsTrue(effectObject.activeSelf);
            Assert.IsTrue(panel.animationRunning);
            Assert.IsFalse(gain.MoveNext());
            Assert.IsFalse(effectObject.activeSelf);
            Assert.IsFalse(notice.activeSelf);
            Assert.IsFalse(panel.animationRunning);
        }

        [Test]
        public void SetupShowsThePartsAsTheOptionsSayAndTheBalanceOnceTheShopIsIn()
        {
            var parts = new GameObject[WalletPanel.OptionCount];
            for (int i = 0; i < parts.Length; ++i)
            {
                parts[i] = new GameObject("part " + i);
                parts[i].transform.parent = panelObject.transform;
            }
            panel.parts = parts;
            panel.secondBalanceLabel = parts[5].AddComponent<LocalizedTextMesh>();
            SaveManager.Data.SetCounterA(1250);
            SaveManager.Data.SetCounterB(1020);
            ShopPurchasableManager.Instance.SetLoadResponse(false, false, null);
            panel.Setup(new[] { true, false, false, false, false, false, true });
            for (int i = 0; i < parts.Length; ++i)
                Assert.AreEqual(i == 0 || i == 6, parts[i].activeSelf, "part " + i);
            Frames.Run(2);
            Assert.IsNull(panel.balanceLabel.Key, "shown before the shop's data");
            ShopPurchasableManager.Instance.SetLoadResponse(true, true, string.Empty);
            Frames.Run(2);
            Assert.AreEqual("1,250", panel.balanceLabel.Key);
            Assert.AreEqual("1,020", panel.secondBalanceLabel.Key, "the gems beside the coins");
            SaveManager.Data.SetCounterA(90);
            Assert.AreEqual("90", panel.balanceLabel.Key, "a change of the coins");
            SaveManager.Data.SetCounterB(3);
            Assert.AreEqual("3", panel.secondBalanceLabel.Key, "a change of the gems");
        }

        [Test]
        public void SetupWithTheShopInShowsTheBalanceAtOnceAndAShortOptionListLeavesTheRestOff()
        {
            var last = new GameObject("last");
            last.transform.parent = panelObject.transform;
            panel.parts = new GameObject[] { null, null, null, null, null, null, last };
            SaveManager.Data.SetCounterA(7);
            ShopPurchasableManager.Instance.SetLoadResponse(true, true, string.Empty);
            panel.Setup(new[] { true });
            Assert.IsFalse(last.activeSelf);
            Assert.AreEqual("7", panel.balanceLabel.Key);
            OrvexEngine.Object.DestroyImmediate(panelObject);
            panelObject = null;
            SaveManager.Data.SetCounterA(8);
        }
    }
}
