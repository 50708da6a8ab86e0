using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ItemPanelTests : PopupTest
    {
        ContentCatalogStandIn content;

        [SetUp]
        public void BeginItems()
        {
            PopupServices.Reset();
            content = new ContentCatalogStandIn();
            PopupServices.Content = content;
            OwnableCatalog.Reset();
            PopupKit.Strings("{ 'stat_speed': 'speed {value}', 'unlock_name': 'Garage', 'unlock_text': 'adds {value}', 'rider_name': 'Rider one' }");
            PopupKit.FirstTable(@"'r1': { 'name': 'rider_name', 'sprites': 'r1_sprites', 'stat_entries': [
                                     { 'type': 4, 'value': 9, 'template': 'stat_speed' }, { 'type': 2, 'value': 0.15, 'template': 'stat_speed' } ] },
                                  'r2': { 'stat_entries': [ { 'type': 0, 'value': 0.15, 'template': 'stat_speed' } ] },
                                  'r3': { 'stat_entries': [ { 'type': 4, 'value': 1, 'template': 'stat_speed' } ] }");
        }

        [TearDown]
        public void EndItems()
        {
            PopupServices.Reset();
            OwnableCatalog.Reset();
            GameDataTables.Reset();
        }

        ProgressComparisonPanel Comparison()
        {
            var panel = PopupKit.Part<ProgressComparisonPanel>(objects, "compare");
            panel.leftContentImage = PopupKit.Part<LocalizedTemplateText>(objects, "left picture");
            panel.rightContentImage = PopupKit.Part<LocalizedTemplateText>(objects, "right picture");
            panel.leftMomentTextA = PopupKit.Part<LocalizedTextMesh>(objects, "left moment");
            panel.leftTextFields[0] = PopupKit.Part<LocalizedTextMesh>(objects, "left text");
            var at = new DateTime(2026, 4, 2, 10, 30, 0);
            panel.SetArguments(PopupKit.Args("l1", "l2", "l3", "known", "", at, "r1", "r2", "r3", "unknown", "r1", at));
            return panel;
        }

        [Test]
        public void TheComparisonFillsEachSideApartAndOnlyAChoiceClosesIt()
        {
            content.definitions["known"] = new ContentDefinition { id = "known", pictureKey = "known_picture" };
            ProgressComparisonPanel panel = Comparison();
            Assert.AreEqual("l1", panel.leftTextFields[0].key);
            Assert.AreEqual("known_picture", panel.leftContentImage.Key);
            Assert.AreEqual(ProgressComparisonPanel.RightFallbackPicture, panel.rightContentImage.Key);
            Assert.AreEqual("2026-04-02", panel.leftMomentTextA.key);

            EventBus.Broadcast(PopupEvents.CloseAllPanels);
            panel.Close(PopupKit.Args(MenuPanel.AcceptResult));
            Assert.IsFalse(panel.accepted || panel.dismissed, "the global close events leave it open");
            panel.Close(PopupKit.Args(ProgressComparisonPanel.SecondChoiceResult));
            Assert.IsTrue(panel.dismissed);
            Assert.IsFalse(panel.accepted);
        }

        [Test]
        public void ItemInfoOfTheSecondTableLogsAndTheCloseButtonStillWorks()
        {
            var panel = PopupKit.Part<ItemInfoPanel>(objects, "info");
            panel.nameText = PopupKit.Part<LocalizedTextMesh>(objects, "name");
            panel.closeButton = PopupKit.Part<UIItem>(objects, "close");
            panel.SetArguments(PopupKit.Args("b1", 1));
            Assert.AreEqual(1, FoundationFixture.Logged(0, ItemInfoPanel.SecondTableError));
            Assert.IsNull(panel.nameText.key);
            panel.closeButton.Click();
            Assert.IsTrue(panel.dismissed);

            var first = PopupKit.Part<ItemInfoPanel>(objects, "info");
            first.nameText = PopupKit.Part<LocalizedTextMesh>(objects, "name");
            first.SetArguments(PopupKit.Args("r1", 0));
            Assert.AreEqual("Rider one", first.nameText.key, "the name in the player's language, not its key");
        }

        [Test]
        public void ContentUnlockClickedTwiceAppendsTheIdTwice()
        {
            content.definitions["garage"] = new ContentDefinition { id = "garage", ownableId = "garage_entry" };
            OwnableCatalog.Instance.Register(new OwnableEntry
            {
                Id = "garage_entry",
                Variants = new List<OwnableVariant> { new OwnableVariant { Value = "3", Text3 = "unlock_name", Text4 = "unlock_text" } },
            });
            object announced = null;
            EventBus.AddListener(ContentUnlockPanel.ButtonAnnouncedEvent, this, p => announced = p.Get<string>(1));
            var panel = PopupKit.Part<ContentUnlockPanel>(objects, "unlock");
            panel.nameText = PopupKit.Part<LocalizedTextMesh>(objects, "name");
            panel.descriptionText = PopupKit.Part<LocalizedTextMesh>(objects, "description");
            panel.unlockButton = PopupKit.Part<UIItem>(objects, "button");
            panel.SetArguments(PopupKit.Args("garage"));
            Assert.AreEqual(ContentUnlockPanel.ButtonName, announced);
            Assert.AreEqual("Garage", panel.nameText.key);
            Assert.AreEqual("adds 3", panel.descriptionText.key);

            panel.unlockButton.Click();
            panel.unlockButton.Click();
            CollectionAssert.AreEqual(new[] { "garage", "garage" }, SaveManager.Data.UnlockedContentIds);
            Assert.IsTrue(panel.dismissed);
        }

        ItemPreviewPanel Preview(int table, string id)
        {
            var panel = PopupKit.Part<ItemPreviewPanel>(objects, "preview");
            panel.detailsShown = objects.Make("details");
            panel.detailsHidden = objects.Make("no details");
            panel.statText = PopupKit.Part<LocalizedTextMesh>(objects, "stat");
            panel.statText.Key = "before";
            panel.SetArguments(PopupKit.Args(table, id));
            return panel;
        }

        // item, stat text (type 4 skipped; types 2 and 3 in percent)
        [TestCase("r1", "speed 15")]
        [TestCase("r2", "speed 0.15")]
        public void TheMainStatSkipsTypeFourAndShowsPercentages(string id, string shown)
        {
            ItemPreviewPanel panel = Preview(0, id);
            panel.SetDetailsVisible(true);
            Assert.AreEqual(shown, panel.statText.key);
            Assert.IsTrue(panel.detailsShown.activeSelf);
            Assert.IsFalse(panel.detailsHidden.activeSelf);
        }

        [Test]
        public void WithoutAStatToShowTheTextIsKeptAndTheSecondTableNeverShowsDetails()
        {
            ItemPreviewPanel panel = Preview(0, "r3");
            panel.SetDetailsVisible(true);
            Assert.AreEqual("before", panel.statText.key);
            Assert.AreEqual(1, FoundationFixture.Logged(0, ItemPreviewPanel.NoStatError));

            ItemPreviewPanel board = Preview(1, "b1");
            board.SetDetailsVisible(true);
            Assert.IsFalse(board.detailsShown.activeSelf);
            Assert.IsTrue(board.detailsHidden.activeSelf);
            Assert.AreEqual("before", board.statText.key);
        }
    }
}
