using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The daily bonus claims and the gift notice.
    [TestFixture]
    public class DailyBonusAndGiftPanelTests : PopupTest
    {
        static readonly DateTime Now = new DateTime(2026, 5, 4, 9, 30, 0);

        [SetUp]
        public void BeginPanels()
        {
            CurrencyWallet.Reset();
            GameClock.Now = () => Now;
            GameConfig.AddIfAbsent(DailyBonusPanel.AmountConfigKey, "25");
            GameConfig.AddIfAbsent(GiftNoticePanel.AmountConfigKey, "2");
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_g", false);
        }

        [TearDown]
        public void EndPanels()
        {
            CurrencyWallet.Reset();
            GameClock.Now = () => DateTime.Now;
        }

        DailyBonusPanel BonusPanel()
        {
            var panel = PopupKit.Part<DailyBonusPanel>(objects, "bonus");
            panel.claimObject = objects.Make("claim");
            panel.claimImage = PopupKit.Part<LocalizedTemplateText>(objects, "image");
            for (int i = 0; i < panel.hiddenOnClaim.Length; ++i)
                panel.hiddenOnClaim[i] = objects.Make("part " + i);
            return panel;
        }

        [Test]
        public void TheFreeClaimRecordsItsTimeAddsTheAmountAndAcceptsTwoSecondsLater()
        {
            DailyBonusPanel panel = BonusPanel();
            var effects = new List<string>();
            EventBus.AddListener(DailyBonusPanel.ClaimEffectEvent, this, p => effects.Add(p.Get<float>(0) + " " + p.Get<float>(1)));
            int first = CurrencyWallet.Instance.First;
            panel.ClaimFree();
            Assert.AreEqual(Now, SaveManager.Data.freeBonusClaimTime);
            Assert.AreEqual(first + 25, CurrencyWallet.Instance.First);
            Assert.IsFalse(panel.claimObject.activeSelf);
            Assert.AreEqual(DailyBonusPanel.ClaimedKey, panel.claimImage.Key);
            CollectionAssert.AreEqual(new[] { 0.3f + " " + 0.5f }, effects);
            Assert.IsTrue(panel.hiddenOnClaim[0].activeSelf, "the free claim leaves the claim parts");
            Frames.Run(90);
            Assert.IsFalse(panel.accepted, "not before two seconds");
            Assert.IsTrue(Frames.RunUntil(() => panel.accepted, 30));
        }

        // Offered (with the day's amount) until today's claim; the button
        // takes it once, and the next opening only says it was taken.
        [Test]
        public void TheClaimButtonTakesTodaysBonusOnceAndTheNextOpeningOffersNone()
        {
            GameObject holder = objects.Make("bonus");
            holder.SetActive(false);
            var panel = holder.AddComponent<DailyBonusPanel>();
            panel.claimImage = PopupKit.Part<LocalizedTemplateText>(objects, "image");
            panel.claimButton = objects.Make("claim button").AddComponent<MenuButton>();
            SaveManager.Data.freeBonusClaimTime = Now.AddDays(-1);
            holder.SetActive(true);
            Assert.AreEqual(DailyBonusPanel.OfferKey, panel.claimImage.Key);
            Assert.IsTrue(panel.claimButton.gameObject.activeSelf);
            int first = CurrencyWallet.Instance.First;
            panel.claimButton.Fire(SequencePlayer.ReleaseClipName);
            panel.OnClaimPressed();
            Assert.AreEqual(first + 25, CurrencyWallet.Instance.First);
            Assert.AreEqual(Now, SaveManager.Data.freeBonusClaimTime);
            Assert.IsFalse(panel.claimButton.gameObject.activeSelf);

            GameObject again = objects.Make("bonus again");
            again.SetActive(false);
            var next = again.AddComponent<DailyBonusPanel>();
            next.claimImage = PopupKit.Part<LocalizedTemplateText>(objects, "image again");
            next.claimButton = objects.Make("claim button again").AddComponent<MenuButton>();
            again.SetActive(true);
            Assert.AreEqual(DailyBonusPanel.ClaimedKey, next.claimImage.Key);
            Assert.IsFalse(next.claimButton.gameObject.activeSelf);
        }

        [Test]
        public void AClaimHidesItsPartsAndAddsNothing()
        {
            DailyBonusPanel panel = BonusPanel();
            int first = CurrencyWallet.Instance.First;
            panel.Claim();
            foreach (GameObject part in panel.hiddenOnClaim)
                Assert.IsFalse(part.activeSelf);
            Assert.AreEqual(first, CurrencyWallet.Instance.First);
            Assert.AreEqual(default(DateTime), SaveManager.Data.freeBonusClaimTime);
            Assert.IsTrue(Frames.RunUntil(() => panel.accepted, 150));
        }

        [Test]
        public void AGiftIsGrantedShownAndThenSelected()
        {
            SaveManager.Data.selectedItemIds[0] = "other";
            GameObject holder = objects.Make("gift");
            holder.SetActive(false);
            var panel = holder.AddComponent<GiftNoticePanel>();
            panel.SetArguments(PopupKit.Args("rider_g"));
            holder.SetActive(true);
            Assert.IsTrue(Frames.RunUntil(() => SaveManager.Data.selectedItemIds[0] == "rider_g"));
            Assert.AreEqual(2, SaveManager.Data.FindOwnedItem(0, "rider_g").count);
            CollectionAssert.Contains(events, PopupEvents.Opening, "the gift reward popup was asked for");
        }
    }
}
