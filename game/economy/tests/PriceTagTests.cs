using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PriceTagTests
    {
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
        }

        // amount, discount asked, discounted amount
        [TestCase(40, 25, 30)]
        [TestCase(3, 50, 2)]
        [TestCase(40, 0, 40)]
        [TestCase(40, 150, 0)]
        [TestCase(40, -10, 40)]
        public void TheDiscountStaysWithinZeroAndTheFullPrice(int amount, int discount, int discounted)
        {
            PriceCatalogue.Instance.DiscountPercent = discount;
            Assert.AreEqual(discounted, new Cost(5, amount, null).GetDiscountedAmount());
        }

        [Test]
        public void SkipPricesAreReadOnceFromTheirDocumentKeepingTheFirstOfADifficulty()
        {
            GameUtility.SetPrefString(PriceCatalogue.SkipPricesKey, @"[
                { 'difficulty': 'Easy', 'second': 10, 'key': 'skip_easy' },
                { 'difficulty': 'Easy', 'second': 99 },
                { 'difficulty': 'Unheard', 'second': 5 },
                'not an entry',
                { 'difficulty': 'Hard', 'first': 3, 'second': 50 } ]");
            Cost easy = PriceCatalogue.Instance.GetDifficultyCost(MissionDifficulty.Easy);
            Assert.AreEqual("0/10 (skip_easy)", easy.ToString());
            Assert.AreEqual("3/50", PriceCatalogue.Instance.GetDifficultyCost(MissionDifficulty.Hard).ToString());
            Assert.IsNull(PriceCatalogue.Instance.GetDifficultyCost(MissionDifficulty.Medium));

            GameUtility.SetPrefString(PriceCatalogue.SkipPricesKey, "[]");
            Assert.AreSame(easy, PriceCatalogue.Instance.GetDifficultyCost(MissionDifficulty.Easy), "read once");
        }

        [Test]
        public void TappingRaisesPressedThenBuysAndATagWithoutAPriceSellsNothing()
        {
            var tag = objects.Make("tag").AddComponent<PriceTag>();
            tag.button = objects.Make("button").AddComponent<ClickButton>();
            tag.priceLabel = objects.Make("label").AddComponent<TextLabel>();
            Frames.Run(1);
            var seen = new List<string>();
            tag.Pressed += t => seen.Add("pressed");
            tag.Purchased += t => seen.Add("purchased " + t.key);
            tag.Shortfall += (t, second) => seen.Add("short " + second);

            tag.button.Click();
            CollectionAssert.AreEqual(new[] { "pressed" }, seen);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "has no price"));

            SaveManager.Data.counterA = 8;
            tag.SetCost(new Cost(5, 0, "boost"));
            Assert.AreEqual("5", tag.priceLabel.Text);
            tag.button.Click();
            tag.button.Click();
            CollectionAssert.AreEqual(new[] { "pressed", "pressed", "purchased boost", "pressed", "short False" }, seen);
            Assert.AreEqual(3, SaveManager.Data.counterA);
        }
    
        // (the tag's price text, what its label shows for a price of 5)
        [TestCase("", "5")]
        [TestCase("Buy for {0}", "Buy for 5")]
        public void ThePriceShowsInTheTagsPriceText(string priceTextKey, string shown)
        {
            var tag = objects.Make("tag").AddComponent<PriceTag>();
            tag.priceLabel = objects.Make("label").AddComponent<TextLabel>();
            tag.priceTextKey = priceTextKey;
            tag.SetCost(new Cost(5, 0, "boost"));
            Assert.AreEqual(shown, tag.priceLabel.Text);
        }

        [Test]
        public void ATagWhosePanelHasClosedSellsNothing()
        {
            GameObject panel = objects.Make("panel");
            var tag = objects.Make("tag").AddComponent<PriceTag>();
            tag.transform.parent = panel.transform;
            tag.SetCost(new Cost(5, 0, "boost"));
            SaveManager.Data.counterA = 8;
            int purchased = 0;
            tag.Purchased += t => ++purchased;

            panel.SetActive(false);
            Assert.IsFalse(tag.Buy(), "hidden with its panel");
            panel.SetActive(true);
            tag.enabled = false;
            Assert.IsFalse(tag.Buy(), "switched off");
            Assert.AreEqual(8, SaveManager.Data.counterA);
            Assert.AreEqual(0, purchased);

            tag.enabled = true;
            Assert.IsTrue(tag.Buy());
            Assert.AreEqual(3, SaveManager.Data.counterA);
        }
    }
}
