using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class CarouselFillerTests
    {
        readonly TestObjects made = new TestObjects();
        ItemCarousel carousel;
        GameObject cardPrefab;

        [SetUp]
        public void Begin()
        {
            ShopFixture.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey, @"{ 'tables': [ {
                'late':    { 'sort': 3, 'listed': true, 'variants': { 'default': 'late_file' } },
                'early':   { 'sort': 1, 'listed': true, 'variants': { 'default': 'early_file' } },
                'twin':    { 'sort': 1, 'listed': true, 'variants': { 'default': 'twin_file' } },
                'bare':    { 'sort': 0, 'listed': true },
                'no_file': { 'sort': 0, 'listed': true, 'variants': { 'default': '', 'gold': 'x' } },
                'hidden':  { 'sort': 0, 'variants': { 'default': 'hidden_file' } },
                'bought':  { 'sort': 2, 'variants': { 'default': 'bought_file' } } } ] }");
            carousel = made.Make("carousel").AddComponent<ItemCarousel>();
            cardPrefab = made.Make("cardPrefab");
            cardPrefab.AddComponent<RankedItemCard>();
        }

        [TearDown]
        public void End()
        {
            ShopFixture.End(made);
        }

        T MakeFiller<T>() where T : CardCarouselScreen
        {
            var filler = made.Make("filler").AddComponent<T>();
            filler.carousel = carousel;
            filler.cardPrefab = cardPrefab;
            return filler;
        }

        List<string> CardNames()
        {
            var names = new List<string>();
            foreach (Transform item in carousel.items)
                names.Add(item.name);
            return names;
        }

        [Test]
        public void PopulateListsDefinitionsWithAModelThatArePublicOrOwnedInSortOrder()
        {
            foreach (string id in new[] { "bought", "bare", "no_file" })
                ShopFixture.Own(0, id);
            SaveManager.Data.selectedItemIds[0] = "late";
            var filler = MakeFiller<TableCarouselFiller>();
            filler.Populate();

            List<string> names = CardNames();
            Assert.AreEqual(4, names.Count);
            CollectionAssert.AreEquivalent(new[] { "early", "twin" }, names.GetRange(0, 2), "equal sort orders both listed");
            CollectionAssert.AreEqual(new[] { "bought", "late" }, names.GetRange(2, 2));
            Assert.AreEqual(3, carousel.CurrentIndex, "the selected item is centred");
            Assert.IsTrue(filler.populated);
            var card = carousel.items[3].GetComponent<RankedItemCard>();
            Assert.AreEqual("late", card.itemId);
            Assert.AreSame(carousel, card.carousel);
        }

        [Test]
        public void PopulatingTwiceLeavesOneCardPerDefinition()
        {
            var filler = MakeFiller<TableCarouselFiller>();
            filler.Populate();
            filler.Populate();
            Frames.Run(1);
            Assert.AreEqual(3, carousel.items.Count);
            Assert.AreEqual(3, carousel.transform.childCount, "the first cards are gone");
        }

        [Test]
        public void TheLetterFillerAddsThreeLetterCardsOnStart()
        {
            cardPrefab.AddComponent<BlankItemCard>();
            Object.DestroyImmediate(cardPrefab.GetComponent<RankedItemCard>());
            MakeFiller<LetterCarouselFiller>();
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "A", "B", "C" }, CardNames());
        }
    }
}
