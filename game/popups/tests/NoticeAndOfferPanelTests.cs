using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class NoticeAndOfferPanelTests : PopupTest
    {
        CoroutineScheduler scheduler;
        readonly List<bool> busy = new List<bool>();

        [SetUp]
        public void BeginNotices()
        {
            PopupServices.Reset();
            scheduler = objects.Make("scheduler").AddComponent<CoroutineScheduler>();
            busy.Clear();
            EventBus.AddListener(UnlockNoticePanel.PopupBusyEvent, this, p => busy.Add(p.Get<bool>(0)));
            PopupKit.Strings("{ 'rider_name': 'Rider', 'unlock_first_caption': 'now {item}', 'unlock_first_variant': 'a new look', 'unlock_feature_caption': 'a new feature', 'offer_text': 'get {value} more', 'plain_text': 'plain {value}' }");
            PopupKit.FirstTable("'r1': { 'name': 'rider_name', 'sprites': 'r1_sprites' }");
        }

        [TearDown]
        public void EndNotices()
        {
            PopupServices.Reset();
            GameDataTables.Reset();
        }

        UnlockNoticePanel Notice(UnlockNoticeKind kind, object definition)
        {
            var panel = PopupKit.Part<UnlockNoticePanel>(objects, "notice");
            panel.nameText = PopupKit.Part<LocalizedTextMesh>(objects, "name");
            panel.captionText = PopupKit.Part<LocalizedTextMesh>(objects, "caption");
            panel.variantBadge = objects.Make("badge");
            panel.pictureFrame = objects.Make("frame");
            panel.firstTableButton = PopupKit.Part<UIItem>(objects, "first");
            panel.secondTableButton = PopupKit.Part<UIItem>(objects, "second");
            panel.featureButton = PopupKit.Part<UIItem>(objects, "feature");
            panel.SetArguments(PopupKit.Args(kind, definition));
            return panel;
        }

        DefinitionEntry Rider
        {
            get { return GameDataTables.Instance.TryGetEntry(0, "r1"); }
        }

        // kind, caption, badge shown, text passed to the item screen
        [TestCase(UnlockNoticeKind.FirstTableItem, "now Rider", false, UnlockNoticePanel.FirstItemText)]
        [TestCase(UnlockNoticeKind.FirstTableVariant, "a new look", true, "")]
        public void AVariantNoticeShowsTheSameItemWithTheVariantCaption(UnlockNoticeKind kind, string caption, bool badge, string text)
        {
            UnlockNoticePanel panel = Notice(kind, Rider);
            Assert.AreEqual("Rider", panel.nameText.key, "the name is shown in the player's language, not as its key");
            Assert.AreEqual(caption, panel.captionText.key);
            Assert.AreEqual(badge, panel.variantBadge.activeSelf);
            Assert.IsTrue(panel.firstTableButton.gameObject.activeSelf);
            Assert.IsFalse(panel.secondTableButton.gameObject.activeSelf || panel.featureButton.gameObject.activeSelf);
            panel.firstTableButton.Click();
            Assert.IsTrue(panel.accepted);
            var next = (FirstTableItemDescriptor)panel.followUp;
            Assert.AreEqual("r1", next.itemId);
            Assert.AreEqual(text, next.text);
        }

        [Test]
        public void AFeatureNoticeIgnoresTheSecondArgument()
        {
            UnlockNoticePanel panel = Notice(UnlockNoticeKind.Feature, "not a definition");
            Assert.IsNull(panel.definition);
            Assert.AreEqual("a new feature", panel.captionText.key);
            Assert.IsFalse(panel.pictureFrame.activeSelf);
            Assert.IsTrue(panel.featureButton.gameObject.activeSelf);
            panel.featureButton.Click();
            Assert.AreEqual(UnlockNoticePanel.FeatureSection, FeaturePanelDescriptor.startSection);
            Assert.IsInstanceOf<FeaturePanelDescriptor>(panel.followUp);
        }

        [Test]
        public void TheGlobalCloseEventDismissesAndQueuesNothing()
        {
            UnlockNoticePanel panel = Notice(UnlockNoticeKind.FirstTableItem, Rider);
            EventBus.Broadcast(PopupEvents.CloseAllPanels);
            Assert.IsTrue(panel.dismissed);
            Assert.IsNull(panel.followUp);
            Frames.Run(3);
            Assert.IsFalse(scheduler.IsChannelBusy(UnlockNoticePanel.FollowUpChannel));
            Assert.AreEqual(0, busy.Count);
        }

        [Test]
        public void TwoNoticesClosedInARowOpenTheirFollowUpsOneAfterTheOther()
        {
            UnlockNoticePanel first = Notice(UnlockNoticeKind.FirstTableItem, Rider);
            UnlockNoticePanel second = Notice(UnlockNoticeKind.Feature, null);
            first.firstTableButton.Click();
            second.featureButton.Click();
            Assert.IsTrue(Frames.RunUntil(() => busy.Count == 4 && !scheduler.IsChannelBusy(0)));
            CollectionAssert.AreEqual(new[] { true, false, true, false }, busy);
        }

        sealed class OfferStoreStandIn : IOfferStore
        {
            public readonly List<string> taken = new List<string>();
            public void Take(OwnableEntry offer) { taken.Add(offer.Id); }
        }

        OfferPanel Offer(OwnableEntry offer)
        {
            var panel = PopupKit.Part<OfferPanel>(objects, "offer");
            panel.captionText = PopupKit.Part<LocalizedTemplateText>(objects, "caption");
            panel.descriptionText = PopupKit.Part<LocalizedTextMesh>(objects, "description");
            panel.takeButton = PopupKit.Part<UIItem>(objects, "take");
            panel.SetArguments(PopupKit.Args(offer));
            return panel;
        }

        // id, caption
        [TestCase(OfferPanel.SpecialIdA, OfferPanel.CaptionA)]
        [TestCase(OfferPanel.SpecialIdB, OfferPanel.CaptionB)]
        [TestCase("other", OfferPanel.DefaultCaption)]
        [TestCase(null, OfferPanel.DefaultCaption)]
        public void TheCaptionFollowsTheOfferId(string id, string caption)
        {
            OfferPanel panel = Offer(new OwnableEntry { Id = id });
            Assert.AreEqual(caption, panel.captionText.Key);
            Assert.AreEqual(1, panel.offer.Variants.Count, "a default variant was made");
        }

        // variant type, description
        [TestCase(0, "plain {value}")]
        [TestCase(1, "get 2.5 more")]
        [TestCase(2, "get 2.5 more")]
        public void OnlyTypesOneAndTwoFillTheValue(int type, string description)
        {
            var variant = new OwnableVariant { Kind = (OwnableKind)type, Value = "2.5", Text4 = type == 0 ? "plain_text" : "offer_text" };
            OfferPanel panel = Offer(new OwnableEntry { Id = "x", Variants = new List<OwnableVariant> { variant } });
            Assert.AreEqual(description, panel.descriptionText.key);
        }

        [Test]
        public void WithoutAnOfferThePanelNamesTheFaultAndClosesWithoutTakingAnything()
        {
            var store = new OfferStoreStandIn();
            PopupServices.Offers = store;
            LogProbe.LogStart();
            OfferPanel panel = Offer(null);
            Assert.IsTrue(panel.dismissed);
            Assert.IsFalse(panel.accepted);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "without an offer"));
            panel.takeButton.Click();
            CollectionAssert.IsEmpty(store.taken);
        }

        [Test]
        public void TakingTheOfferStoresItSavesAndDismisses()
        {
            var store = new OfferStoreStandIn();
            PopupServices.Offers = store;
            OfferPanel panel = Offer(new OwnableEntry { Id = "deal" });
            panel.takeButton.Click();
            CollectionAssert.AreEqual(new[] { "deal" }, store.taken);
            Assert.IsTrue(panel.dismissed);
            Assert.IsFalse(panel.accepted);
        }
    }
}
