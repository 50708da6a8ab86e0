using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The ranks as the cards read them: thresholds by rank index.
    public sealed class TestRankTable : IRankTable
    {
        public int[] thresholds = { 0, 100, 200, 300, 400, 500 };

        public bool IsReady { get { return true; } }

        public int GetMaxRankPoints()
        {
            return thresholds[thresholds.Length - 1];
        }

        public int GetRankForPoints(int points)
        {
            int rank = 0;
            for (int i = 0; i < thresholds.Length; ++i)
                if (thresholds[i] <= points)
                    rank = i;
            return rank;
        }
    }

    [TestFixture]
    public class ShopCardTests
    {
        readonly TestObjects made = new TestObjects();
        ItemCarousel carousel;

        [SetUp]
        public void Begin()
        {
            ShopFixture.Reset();
            FoundationServices.Ranks = new TestRankTable();
            SaveManager.Data.rank = 1;
            GameUtility.SetPrefString(GameDataTables.DocumentKey, @"{ 'tables': [ {
                'late':    { 'sort': 3, 'listed': true, 'icons': 'late_icons', 'variants': { 'default': 'late_file' } },
                'early':   { 'sort': 1, 'listed': 1, 'variants': { 'default': 'early_file', 'gold': 'early_gold' } },
                'bare':    { 'sort': 0, 'listed': true },
                'no_file': { 'sort': 0, 'listed': true, 'variants': { 'default': '', 'gold': 'x' } },
                'hidden':  { 'sort': 0, 'variants': { 'default': 'hidden_file' } },
                'bought':  { 'sort': 2, 'variants': { 'default': 'bought_file' } } },
                { 'deck': { 'icons': 'deck_icons', 'variants': { 'default': 'deck_file' } } } ] }");
            // Rank 1 is the player's; rank 5 is the last, reached at the maximum points.
            GameUtility.SetPrefString(PriceCatalogue.ShopPricesKey, @"{ 'rank_unlocks': [
                [ [], ['low'], ['late'], ['late'], ['mid'], ['late', 'top'] ],
                [ [], [], ['deck'] ] ] }");
            GameUtility.SetPrefString(ShopPurchasableManager.DocumentKey, "[ { 'id': 'late' }, { 'id': 'deck' }, 'junk' ]");
            carousel = made.Make("carousel").AddComponent<ItemCarousel>();
        }

        [TearDown]
        public void End()
        {
            ShopFixture.End(made);
        }

        static void Own(int category, string id, int count = 0)
        {
            ShopFixture.Own(category, id, count);
        }

        GameObject Marker(string name)
        {
            GameObject marker = made.Make(name);
            marker.SetActive(false);
            return marker;
        }

        RankedItemCard MakeCard(int category, string id)
        {
            var card = made.Make(id).AddComponent<RankedItemCard>();
            card.category = category;
            card.icon = made.Make("icon").AddComponent<ToolkitSprite>();
            card.swatch = made.Make("swatch").AddComponent<ToolkitSprite>();
            card.tapButton = made.Make("tap").AddComponent<MenuButton>();
            card.buyMarker = Marker("buy");
            card.selectedMarker = Marker("selected");
            card.lockMarker = Marker("lock");
            card.countGroup = Marker("count");
            card.countLabel = made.Make("countLabel").AddComponent<TextLabel>();
            card.rankLabel = made.Make("rankLabel").AddComponent<TextLabel>();
            card.AttachCarousel(carousel);
            card.ShowItem(id);
            return card;
        }

        [TestCase("late", "3", Description = "the highest examined rank above the player's")]
        [TestCase("mid", "4", Description = "the rank before the last")]
        [TestCase("top", null, Description = "only the last rank names it")]
        [TestCase("low", null, Description = "only ranks at or below the player's name it")]
        public void ALockedCardShowsTheRankThatUnlocksIt(string id, string rank)
        {
            RankedItemCard card = MakeCard(0, id);
            Assert.IsTrue(card.lockMarker.activeSelf, "neither owned nor counted");
            Assert.AreEqual(rank != null, card.rankLabel.gameObject.activeSelf);
            if (rank != null)
                Assert.AreEqual(rank, card.rankLabel.Text);
            Assert.AreEqual(card.lockedTint, card.icon.Color);
        }

        [Test]
        public void AnOwnedCardIsUntintedUnlockedAndSelectedOnlyWhenTheSelectionNamesIt()
        {
            Own(0, "late");
            SaveManager.Data.selectedItemIds[0] = "early";
            RankedItemCard card = MakeCard(0, "late");
            Assert.AreEqual(Color.white, card.icon.Color);
            Assert.IsFalse(card.lockMarker.activeSelf);
            Assert.IsFalse(card.buyMarker.activeSelf, "owned items are not offered");
            Assert.IsFalse(card.countGroup.activeSelf);

            EventBus.Broadcast(ItemCardEvents.SelectionChanged[0]);
            Assert.IsFalse(card.selectedMarker.activeSelf);
            SaveManager.Data.selectedItemIds[0] = "late";
            EventBus.Broadcast(ItemCardEvents.SelectionChanged[0]);
            Assert.IsTrue(card.selectedMarker.activeSelf);
            CollectionAssert.AreEqual(new[] { "late" }, card.tapButton.commandArgs);
        }

        [Test]
        public void AnItemOnSaleShowsTheBuyMarkerAndACountedItemItsCount()
        {
            Own(0, "early", 2);
            RankedItemCard onSale = MakeCard(0, "late");
            RankedItemCard counted = MakeCard(0, "early");
            Assert.IsTrue(onSale.buyMarker.activeSelf);
            Assert.IsFalse(counted.buyMarker.activeSelf, "not listed for sale");
            Assert.IsTrue(counted.countGroup.activeSelf);
            Assert.AreEqual("2", counted.countLabel.Text);
        }

        [Test]
        public void AnUnlockForAnotherIdChangesNothingAndForItsOwnUnlocksTheCard()
        {
            RankedItemCard card = MakeCard(0, "late");
            Assert.IsTrue(card.lockMarker.activeSelf);
            EventBus.Broadcast(ItemCardEvents.ItemUnlocked[0], "early");
            Assert.IsFalse(card.owned);
            Assert.IsTrue(card.lockMarker.activeSelf);
            Assert.IsTrue(card.buyMarker.activeSelf);

            Own(0, "late");
            EventBus.Broadcast(ItemCardEvents.ItemUnlocked[0], "late");
            Assert.IsTrue(card.owned);
            Assert.IsFalse(card.lockMarker.activeSelf);
            Assert.IsFalse(card.buyMarker.activeSelf);
            Assert.AreEqual(Color.white, card.icon.Color);
        }

        [Test]
        public void ACardOfTheSecondCategoryFollowsItsOwnEventsAndUnlockList()
        {
            RankedItemCard card = MakeCard(1, "deck");
            Assert.AreEqual("2", card.rankLabel.Text);
            Assert.IsTrue(card.buyMarker.activeSelf);
            EventBus.Broadcast(ItemCardEvents.ItemUnlocked[0], "deck");
            Assert.IsFalse(card.owned, "category 0's unlock is not heard");
            EventBus.Broadcast(ItemCardEvents.ItemUnlocked[1], "deck");
            Assert.IsTrue(card.owned);
            Assert.Greater(FoundationFixture.Logged(0, RankedItemCard.Category1IconPrefix + "deck_icons"), 0);
        }

        [Test]
        public void ACardOfAThirdCategoryLoadsItsIconByIdWithNeitherTintNorLock()
        {
            RankedItemCard card = MakeCard(2, "late");
            Assert.AreEqual(1, FoundationFixture.Logged(0, RankedItemCard.Category1IconPrefix + "late"));
            Assert.AreEqual(Color.white, card.icon.Color);
            Assert.AreEqual(string.Empty, card.rankLabel.Text, "its rank-0 unlock (rank 3) is not looked up");
            Assert.IsFalse(card.owned);
        }

        [Test]
        public void ATrackObjectOfTheItemTintsTheSwatch()
        {
            var record = new TrackObject { tint = new Color(1f, 0f, 0f, 1f) };
            record.itemIds.Add("late");
            TrackObject.Register("red_line", record);
            Assert.AreEqual(new Color(1f, 0f, 0f, 1f), MakeCard(0, "late").swatch.Color);
            Assert.AreEqual(Color.white, MakeCard(0, "early").swatch.Color);
        }

        [Test]
        public void TappingSelectsTheCardUnlessTheCarouselIsMoving()
        {
            var cards = new List<RankedItemCard>();
            foreach (string id in new[] { "early", "late", "bought" })
            {
                RankedItemCard card = MakeCard(0, id);
                carousel.AddItem(card.transform, id);
                cards.Add(card);
            }
            carousel.SelectByName("early");
            carousel.scrollAnimating = true;
            cards[2].tapButton.OnClickMessage(true);
            Assert.AreEqual(0, carousel.CurrentIndex);
            carousel.scrollAnimating = false;
            cards[2].tapButton.OnClickMessage(true);
            Assert.AreEqual(2, carousel.CurrentIndex);
        }

        [Test]
        public void APreviewCardUsesTheRememberedVariantElseTheFirstAndFollowsTheSelection()
        {
            var card = made.Make("preview").AddComponent<PreviewItemCard>();
            card.lockMarker = Marker("lock");
            card.selectedMarker = Marker("selected");
            card.itemId = "early";
            Assert.AreEqual("default", card.PreviewVariant());
            Own(0, "early");
            SaveManager.Data.FindOwnedItem(0, "early").selectedVariant = "gold";
            Assert.AreEqual("gold", card.PreviewVariant());

            card.ShowItem("early");
            EventBus.Broadcast(ItemCardEvents.SelectionChanged[0], "early");
            Assert.IsTrue(card.selectedMarker.activeSelf);
            Assert.IsFalse(card.lockMarker.activeSelf);
            EventBus.Broadcast(ItemCardEvents.SelectionChanged[0], "late");
            Assert.IsFalse(card.selectedMarker.activeSelf);
            Assert.IsFalse(card.lockMarker.activeSelf, "owned: never locked");
        }
    }
}
