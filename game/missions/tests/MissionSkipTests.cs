using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MissionSkipTests : MissionTest
    {
        const string Group = @"{ 'statistics': [ 'coins' ], 'groups': [ { 'id': 'g', 'missions': [
            { 'id': 'hard', 'stat': 'coins', 'target': 10, 'difficulty': 'Hard' },
            { 'id': 'easy', 'stat': 'coins', 'target': 10, 'difficulty': 'Easy' } ] } ] }";

        GeneralMissionManager manager;

        [SetUp]
        public void Prices()
        {
            PriceCatalogue.Instance.SetDifficultyCosts(new Dictionary<MissionDifficulty, Cost>
            {
                { MissionDifficulty.Hard, new Cost(0, 40, "skip_hard") },
            });
            PriceCatalogue.Instance.DiscountPercent = 25;
            Load(Group);
            manager = Manager<GeneralMissionManager>();
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            manager.StartGroup("g", "rider_a");
        }

        GeneralMissionManager.MissionProgress Active(string id)
        {
            return manager.GetActiveProgress().Find(e => e.Mission.Id == id);
        }

        MissionRow RowWithSkip()
        {
            var row = objects.Make("row").AddComponent<MissionRow>();
            row.skipPriceLabel = objects.Make("skip price").AddComponent<TextLabel>();
            row.skipButton = objects.Make("skip").AddComponent<MissionSkipButton>();
            row.skipButton.priceTag = objects.Make("tag").AddComponent<PriceTag>();
            return row;
        }

        [Test]
        public void RowsAndCardsShowTheDiscountedPriceOfTheDifficultyOnly()
        {
            MissionRow row = RowWithSkip();
            var card = objects.Make("card").AddComponent<MissionCard>();
            card.skipPriceLabel = objects.Make("card price").AddComponent<LocalizedTextMesh>();
            row.Setup(Active("hard"));
            card.Setup(Active("hard"));
            Assert.AreEqual("30", row.skipPriceLabel.Text);
            Assert.AreEqual("30", card.skipPriceLabel.key);
            Assert.IsTrue(row.skipButton.priceTag.gameObject.activeSelf);

            row.Setup(Active("easy"));
            card.Setup(Active("easy"));
            Assert.AreEqual("30", row.skipPriceLabel.Text, "no price for the difficulty leaves the label");
            Assert.AreEqual("30", card.skipPriceLabel.key);
            Assert.IsFalse(row.skipButton.priceTag.gameObject.activeSelf, "nothing to sell without a price");
        }

        // A price in coins reads as the coins its tag takes, undiscounted, not as the empty second amount.
        [Test]
        public void ACoinPriceShowsItsCoinsOnTheRowTheCardAndTheTag()
        {
            PriceCatalogue.Instance.SetDifficultyCosts(new Dictionary<MissionDifficulty, Cost>
            {
                { MissionDifficulty.Easy, new Cost(25, 0, "skip_easy") },
            });
            MissionRow row = RowWithSkip();
            row.skipButton.priceTag.priceLabel = objects.Make("tag price").AddComponent<TextLabel>();
            var card = objects.Make("card").AddComponent<MissionCard>();
            card.skipPriceLabel = objects.Make("card price").AddComponent<LocalizedTextMesh>();
            row.Setup(Active("easy"));
            card.Setup(Active("easy"));
            Assert.AreEqual("25", row.skipPriceLabel.Text);
            Assert.AreEqual("25", card.skipPriceLabel.key);
            Assert.AreEqual("25", row.skipButton.priceTag.priceLabel.Text);
        }

        [Test]
        public void BuyingASkipPaysTheShownPriceOnceAndCompletesTheMission()
        {
            MissionRow row = RowWithSkip();
            Frames.Run(1);
            row.Setup(Active("hard"));
            PriceTag tag = row.skipButton.priceTag;
            Data.counterB = 100;
            int purchased = 0;
            tag.Purchased += t => ++purchased;

            Assert.IsTrue(tag.Buy());
            Assert.AreEqual(70, Data.counterB);
            Assert.AreEqual(1, purchased);
            Assert.IsTrue(manager.GetRecord("hard").Skipped);
            Assert.IsFalse(tag.gameObject.activeSelf, "a skipped mission is not sold again");

            EventBus.Broadcast(MissionEvents.MissionProgress, "g");
            Assert.IsFalse(tag.gameObject.activeSelf, "the row's refresh keeps it hidden");
        }

        // The row of a skipped mission reads as done, as its card does.
        [Test]
        public void ASkippedMissionsRowReadsAsReachedAtOnce()
        {
            GameUtility.SetPrefString("strings_en", @"{ ""mission_progress"": ""{value} of {target}"" }");
            LocalizationStringTable.Instance.LoadLanguage("en");
            MissionRow row = RowWithSkip();
            row.progressLabel = objects.Make("progress").AddComponent<TextLabel>();
            row.titleLabel = objects.Make("title").AddComponent<TextLabel>();
            Frames.Run(1);
            row.Setup(Active("hard"));
            Assert.AreEqual("0 of 10", row.progressLabel.Text);
            Assert.AreEqual(row.openColor, row.progressLabel.Color);
            Data.counterB = 100;

            Assert.IsTrue(row.skipButton.priceTag.Buy());
            Assert.AreEqual("10 of 10", row.progressLabel.Text);
            Assert.AreEqual(row.doneColor, row.progressLabel.Color);
            Assert.AreEqual(row.doneColor, row.titleLabel.Color);

            row.Setup(Active("hard"));
            Assert.AreEqual("10 of 10", row.progressLabel.Text, "a rebuild keeps it reached");
        }

        [Test]
        public void AShortBalanceNamesTheCurrencyAndSpendsNothing()
        {
            MissionRow row = RowWithSkip();
            Frames.Run(1);
            row.Setup(Active("hard"));
            PriceTag tag = row.skipButton.priceTag;
            Data.counterA = 1000;
            Data.counterB = 29;
            var shortfalls = new List<bool>();
            tag.Shortfall += (t, second) => shortfalls.Add(second);

            Assert.IsFalse(tag.Buy());
            CollectionAssert.AreEqual(new[] { true }, shortfalls);
            Assert.AreEqual(new[] { 1000, 29 }, new[] { Data.counterA, Data.counterB });
            Assert.IsFalse(manager.GetRecord("hard").Skipped);
            Assert.IsTrue(tag.gameObject.activeSelf);
        }
    }
}
