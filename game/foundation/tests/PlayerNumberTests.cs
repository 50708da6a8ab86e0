using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    // The numbers the game shows are grouped and pointed as the player's
    // language writes them, whatever the process's own culture.
    [TestFixture]
    public class PlayerNumberTests
    {
        GameObject host;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            CurrencyWallet.Reset();
            GameUtility.SetPrefString("strings_en", "{\"x\": \"X\"}");
            GameUtility.SetPrefString("strings_de", "{\"x\": \"Ix\"}");
            GameUtility.SetPrefString("strings_zz", "{\"x\": \"Zz\"}");
            host = new GameObject("Numbers");
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
            LocalizationStringTable.Instance.LoadLanguage("en");
            CurrencyWallet.Reset();
            FoundationFixture.Reset();
        }

        [TestCase("en", 1045, "1,045", "1,234,567", "1.5")]
        [TestCase("de", 1045, "1.045", "1.234.567", "1,5")]
        [TestCase("zz", 1045, "1,045", "1,234,567", "1.5")]
        public void TheShownNumbersFollowThePlayersLanguage(string language, int record, string recordText,
                                                            string scoreText, string decimalText)
        {
            LocalizationStringTable.Instance.LoadLanguage(language);
            Assert.AreEqual(language, LocalizationStringTable.Instance.CurrentLanguage);

            // The record popup's and the mission texts' numbers.
            Assert.AreEqual(recordText, PopupDescriptor.FormatNumber(record));
            Assert.AreEqual(recordText, LocalizedTemplateText.FormatNumber(record));
            Assert.AreEqual(decimalText, StatText.Decimal(1.5f));

            // A leaderboard row.
            var row = host.AddComponent<ScoreRow>();
            row.scoreLabel = new GameObject("score").AddComponent<TextLabel>();
            row.scoreLabel.transform.parent = host.transform;
            row.SetScore(1234567);
            Assert.AreEqual(scoreText, row.scoreLabel.Text);

            // The wallet's balance, and the balance shown during a spend.
            SaveManager.Data.counterA = record + 1;
            var wallet = host.AddComponent<WalletPanel>();
            wallet.balanceLabel = host.AddComponent<LocalizedTextMesh>();
            wallet.RefreshBalance();
            Assert.AreEqual(PopupDescriptor.FormatNumber(record + 1), wallet.balanceLabel.Key);
            wallet.noticeObject = new GameObject("notice");
            wallet.AnimateSpend(1);
            Assert.AreEqual(recordText + WalletPanel.BalanceSeparator + "0", wallet.balanceLabel.Key);
            Object.DestroyImmediate(wallet.noticeObject);

            // The save conflict's counters.
            var choice = new ConflictChoiceData(record, 0, 0, "", "", System.DateTime.Now, 1234567, 0, 0, "", "",
                                                System.DateTime.Now);
            Assert.AreEqual(recordText, choice.DisplayValues()[0]);
            Assert.AreEqual(scoreText, choice.DisplayValues()[6]);
        }

        // The amounts the popups write into their texts: the purchase to
        // confirm, the boxes in stock.
        [TestCase("en", "Buy 1,045 coins?", "2,090")]
        [TestCase("de", "Buy 1.045 coins?", "2.090")]
        public void ThePopupsAmountsFollowThePlayersLanguage(string language, string message, string stock)
        {
            GameUtility.SetPrefString("strings_" + language, "{\"purchase_confirm_message\": \"Buy {amount} {item}?\"}");
            LocalizationStringTable.Instance.LoadLanguage(language);

            var confirm = host.AddComponent<PurchaseConfirmPopup>();
            confirm.messageLabel = new GameObject("message").AddComponent<LocalizedTextMesh>();
            confirm.messageLabel.transform.parent = host.transform;
            confirm.SetArguments(new EventPayload(new object[] { null, "coins", 1045, new Cost(1, 0, "k"), false }));
            Assert.AreEqual(message, confirm.messageLabel.Key);

            SaveManager.Data.BoxesOfTypeZero = 1045;
            SaveManager.Data.BoxesOfTypeOne = 1045;
            var boxes = host.AddComponent<MysteryBoxPanel>();
            boxes.countText = new GameObject("count").AddComponent<LocalizedTextMesh>();
            boxes.countText.transform.parent = host.transform;
            boxes.RefreshCount();
            Assert.AreEqual(stock, boxes.countText.Key);
        }

        // The screens' and widgets' amounts: a price, a perk's value, a card's
        // amount, a mission's target, the achievements waiting.
        [TestCase("en", "1,045", "+1.5", "x12.5%", "Run 1,500.5 m", "1,234")]
        [TestCase("de", "1.045", "+1,5", "x12,5%", "Run 1.500,5 m", "1.234")]
        public void TheScreensAmountsFollowThePlayersLanguage(string language, string price, string perk,
                                                              string percentPerk, string objective, string amount)
        {
            GameUtility.SetPrefString("strings_" + language, "{\"mission_run\": \"Run {value} m\"}");
            LocalizationStringTable.Instance.LoadLanguage(language);

            var tag = host.AddComponent<PriceTag>();
            tag.priceLabel = new GameObject("price").AddComponent<TextLabel>();
            tag.priceLabel.transform.parent = host.transform;
            tag.SetCost(new Cost(1045, 0, "k"));
            Assert.AreEqual(price, tag.priceLabel.Text);

            Assert.AreEqual(perk, PerkRow.ValueText(0, 1.5f));
            Assert.AreEqual(percentPerk, PerkRow.ValueText(3, 0.125f));
            Assert.AreEqual(amount, ProgressCard.AmountText(new OwnableVariant { Value = "1234" }, "-"));

            var mission = new MissionData { Name = "mission_run", Target = 1500.5f };
            Assert.AreEqual(objective, NotificationBannerQueue.ObjectiveText(mission));

            var badge = host.AddComponent<AchievementBadge>();
            badge.countLabel = new GameObject("count").AddComponent<TextLabel>();
            badge.countLabel.transform.parent = host.transform;
            badge.SetCount(1234);
            Assert.AreEqual(amount, badge.countLabel.Text);
        }

        // The timed content's end date names its month in the player's language.
        [TestCase("en", "31 Dec")]
        [TestCase("de", "31 Dez")]
        public void TheDatesMonthFollowsThePlayersLanguage(string language, string start)
        {
            LocalizationStringTable.Instance.LoadLanguage(language);
            string shown = PlayerNumbers.Date(new System.DateTime(2026, 12, 31), TimedContentPopup.DateFormat);
            StringAssert.StartsWith(start, shown);
        }
    }
}
