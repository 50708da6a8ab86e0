using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Records what the results screen asks of the race; its popups take a
    // few frames each so the order of the chain shows.
    sealed class ResultsStandIn : IRaceResultsServices
    {
        public readonly List<string> log = new List<string>();
        public bool OnlineMode { get; set; }
        public int RaceScore { get; set; }
        public int StoredBest { get; set; }
        public int RaceCount { get; set; }
        public int Position { get; set; }
        public int FieldSize { get; set; }
        public int Coins { get; set; }
        public int CoinReward { get; set; }
        public float FirstBonus { get; set; }
        public float SecondBonus { get; set; }
        public int ObjectiveCount { get; set; }
        public int ContentKind { get; set; }
        public string ModeName { get; set; }
        public int RaceKind { get; set; }
        public string ScoreIdentifier { get; set; }
        public bool HasActiveOffer(string offerId) { return false; }
        public void Reload() { log.Add("reload"); }
        public void SubmitScore() { log.Add("submit"); }
        public IEnumerator RevealContentReward() { return Step("reward"); }
        public IEnumerator RevealExtras() { return Step("extras"); }
        public IEnumerator PrepareSelection() { return Step("selection"); }
        public void ContinueToNextScene() { log.Add("next scene"); }
        public IEnumerator ShowRecord(int score) { return Step("record " + score); }

        IEnumerator Step(string name)
        {
            log.Add(name + " begins");
            for (int i = 0; i < 3; ++i)
                yield return new WaitForEndOfFrame();
            log.Add(name + " ends");
        }
    }

    public class RaceResultsScreenTests
    {
        readonly TestObjects made = new TestObjects();
        readonly object listener = new object();
        ResultsStandIn race;
        RaceResultsScreen screen;
        IAdsCloud previousCloud;
        Action<BlendWeights> previousSkinQuality;
        readonly List<BlendWeights> skinQualities = new List<BlendWeights>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            previousCloud = RewardedAdsManager.Cloud;
            previousSkinQuality = AssetBundleLoader.SetSkinQuality;
            skinQualities.Clear();
            AssetBundleLoader.SetSkinQuality = skinQualities.Add;
            race = new ResultsStandIn
            {
                RaceScore = 1200, StoredBest = 900, RaceCount = 5, Position = 2, Coins = 40, CoinReward = 40,
                FirstBonus = 0.25f, SecondBonus = 0.1f, ModeName = RaceResultsScreen.ModeNames[1],
            };
            RaceResultsServices.Current = race;
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false).Add(0, "r2", false);
            SaveManager.Data.AddItemVariant(0, "r1", PlayerSaveData.DefaultVariantId, true, true, false);
            SaveManager.Data.SetSelectedItemId(0, "r1");
            screen = made.Make("results").AddComponent<RaceResultsScreen>();
            screen.positionRow = Row("position");
            screen.coinsRow = Row("coins");
            screen.scoreRow = Row("score");
            screen.bonusRows = new[] { Row("bonus a"), Row("bonus b") };
            screen.rowGroupB = new[] { Row("reward"), Row("reward b") };
            screen.continueButton = Button("continue");
            screen.retryButton = Button("retry");
            screen.thirdButton = Button("third");
            screen.doubleRewardButton = Button("double");
            foreach (string name in RaceResultsScreen.RowSoundEvents)
            {
                string heard = name;
                EventBus.AddListener(heard, listener, p => race.log.Add(heard + " at " + Texts()));
            }
            EventBus.AddListener(RaceResultsScreen.RatePromptEvent, listener, p => race.log.Add("rate prompt"));
            EventBus.AddListener(RaceResultsScreen.ScreenShownEvent, listener, p => race.log.Add("shown"));
            EventBus.AddListener(RaceResultsScreen.ResultsShownEvent, listener, p => race.log.Add("results shown"));
        }

        [TearDown]
        public void End()
        {
            RaceResultsServices.Current = new RaceResultsRaceServices();
            RewardedAdsManager.Cloud = previousCloud;
            made.DestroyAll(true);
            AssetBundleLoader.SetSkinQuality = previousSkinQuality;
            AdPlacementDisplay.Reset();
            EventBus.Clear();
        }

        ResultRow Row(string name)
        {
            return new ResultRow { text = made.Make(name).AddComponent<LocalizedTextMesh>() };
        }

        UIItem Button(string name)
        {
            return made.Make(name).AddComponent<UIItem>();
        }

        // The four counted rows as they stand.
        string Texts()
        {
            return string.Join(",", new[] { Key(screen.positionRow), Key(screen.coinsRow), Key(screen.scoreRow),
                                            Key(screen.bonusRows[1]) });
        }

        static string Key(ResultRow row)
        {
            return row.text != null ? row.text.Key : "-";
        }

        void RunAll()
        {
            screen.Show();
            LoopProbe.LoopRunFrames(200, 0.1f);
        }

        [Test]
        public void EachRevealStepStartsAfterTheOneBeforeHasEnded()
        {
            RunAll();
            CollectionAssert.AreEqual(new[]
            {
                "reward begins", "reward ends", "record 1200 begins", "record 1200 ends", "results shown",
                "ResultsRowPosition at ,,,",
                "ResultsRowCoins at 2,,,",
                "ResultsRowScore at 2,40,,",
                "ResultsRowBonus at 2,40,1,200,",
                "ResultsRowBonus at 2,40,1,200,",
                "rate prompt", "extras begins", "extras ends", "shown",
            }, race.log);
            Assert.AreEqual("25", screen.bonusRows[0].text.Key, "a bonus is shown as a whole percent");
            Assert.AreEqual("10", screen.bonusRows[1].text.Key);
            Assert.AreEqual("40", screen.rowGroupB[0].text.Key, "the coin reward counted up");
        }

        // A bonus half the scene did not place is neither heard nor waited
        // for, and the pause between the halves needs both: from the score
        // row on, the reward row counts up that much sooner.
        [TestCase(true, true, 5.0f)]
        [TestCase(true, false, 3.5f)]
        [TestCase(false, true, 3.5f)]
        [TestCase(false, false, 2.5f)]
        public void ABonusRowTheSceneLeftOutTakesNoTime(bool head, bool last, float rewardAfterScore)
        {
            screen.bonusRows = new[] { head ? Row("bonus a") : new ResultRow(), last ? Row("bonus b") : new ResultRow() };
            int frame = 0, scoreFrame = -1, rewardFrame = -1;
            EventBus.AddListener(RaceResultsScreen.RowSoundEvents[2], listener, p => scoreFrame = frame);
            screen.StartCoroutine(CountFrames(() => ++frame));
            screen.StartCoroutine(WhenShown(screen.rowGroupB[0].text, "40", () => rewardFrame = frame));
            RunAll();
            Assert.That(scoreFrame >= 0 && rewardFrame > scoreFrame, "the score row came before the reward's value");
            Assert.AreEqual(rewardAfterScore, (rewardFrame - scoreFrame) * 0.1f, 0.35f,
                            "seconds from the score row until the reward row reads its value");
            int heard = race.log.FindAll(s => s.StartsWith(RaceResultsScreen.RowSoundEvents[3])).Count;
            Assert.AreEqual((head ? 1 : 0) + (last ? 1 : 0), heard, "one bonus sound per placed half");
        }

        static IEnumerator CountFrames(Action step)
        {
            while (true)
            {
                yield return new WaitForEndOfFrame();
                step();
            }
        }

        static IEnumerator WhenShown(LocalizedTextMesh text, string key, Action shown)
        {
            while (text.Key != key)
                yield return new WaitForEndOfFrame();
            shown();
        }

        // The banner comes back a frame end after each showing, not before.
        [Test]
        public void TheBannerComesBackOnceTheResultsShow()
        {
            var shown = new List<string>();
            AdPlacementDisplay.Show = placement => { shown.Add(placement); return true; };
            LoopProbe.LoopRunFrames(3, 0.1f);
            CollectionAssert.IsEmpty(shown);
            screen.Show();
            CollectionAssert.IsEmpty(shown, "after the frame's end");
            LoopProbe.LoopRunFrames(3, 0.1f);
            CollectionAssert.AreEqual(new[] { GamePauseMenuServices.BannerPlacement }, shown);
        }

        [Test]
        public void AFirstOrSecondRaceHasNoRatePromptAndNoExtrasAndNoRecordWithoutABetterScore()
        {
            race.RaceCount = 2;
            race.StoredBest = 1200;
            RunAll();
            CollectionAssert.DoesNotContain(race.log, "rate prompt");
            CollectionAssert.DoesNotContain(race.log, "extras begins");
            CollectionAssert.DoesNotContain(race.log, "record 1200 begins");
            Assert.AreEqual("shown", race.log[race.log.Count - 1]);
        }

        [Test]
        public void ACountUpPassesThroughItsValuesAndEndsOnTheTarget()
        {
            var text = made.Make("count").AddComponent<LocalizedTextMesh>();
            var seen = new List<string>();
            screen.StartCoroutine(Watch(text, seen));
            screen.StartCoroutine(RaceResultsScreen.CountUp(text, 0, 10, 1f));
            LoopProbe.LoopRunFrames(20, 0.25f);
            Assert.AreEqual("10", text.Key);
            Assert.GreaterOrEqual(seen.Count, 4, "values between the ends were shown");
            for (int i = 1; i < seen.Count; ++i)
                Assert.Greater(int.Parse(seen[i]), int.Parse(seen[i - 1]));
        }

        [TestCase("en", "12,345")]
        [TestCase("de", "12.345")]
        public void ACountUpWritesItsNumbersInThePlayersLanguage(string language, string shown)
        {
            GameUtility.SetPrefString("strings_en", "{\"x\": \"X\"}");
            GameUtility.SetPrefString("strings_de", "{\"x\": \"Ix\"}");
            LocalizationStringTable.Instance.LoadLanguage(language);
            try
            {
                var text = made.Make("count").AddComponent<LocalizedTextMesh>();
                var seen = new List<string>();
                screen.StartCoroutine(Watch(text, seen));
                screen.StartCoroutine(RaceResultsScreen.CountUp(text, 0, 12345, 1f));
                LoopProbe.LoopRunFrames(20, 0.25f);
                Assert.AreEqual(shown, text.Key);
                char separator = shown[2];
                Assert.IsTrue(seen.Exists(s => s.IndexOf(separator) > 0 && s != shown),
                              "the values on the way are grouped too: " + string.Join(" ", seen.ToArray()));
            }
            finally
            {
                LocalizationStringTable.Instance.LoadLanguage("en");
            }
        }

        // The place counts from the field's last place to the player's: a
        // knocked-out last place reads its place at once, a win climbs the
        // field; no 0, nothing worse than last. An unknown field counts
        // from the place itself.
        [TestCase(4, 4, new[] { "4" })]
        [TestCase(1, 4, new[] { "4", "3", "2", "1" })]
        [TestCase(3, 0, new[] { "3" })]
        public void ThePlaceCountsFromTheFieldsLastPlaceToThePlayers(int position, int field, string[] shown)
        {
            race.Position = position;
            race.FieldSize = field;
            var seen = new List<string>();
            screen.StartCoroutine(Watch(screen.positionRow.text, seen));
            RunAll();
            seen.RemoveAll(string.IsNullOrEmpty);
            CollectionAssert.AreEqual(shown, seen);
        }

        static IEnumerator Watch(LocalizedTextMesh text, List<string> seen)
        {
            while (true)
            {
                yield return new WaitForEndOfFrame();
                if (seen.Count == 0 || seen[seen.Count - 1] != text.Key)
                    seen.Add(text.Key);
            }
        }

        [TestCase(false, "retry")]
        [TestCase(true, "continue")]
        public void TheModeChoosesTheButtonsAndAPressActsOncePerShowing(bool online, string shown)
        {
            race.OnlineMode = online;
            screen.Show();
            Assert.AreEqual(online, screen.continueButton.gameObject.activeSelf);
            Assert.AreEqual(!online, screen.retryButton.gameObject.activeSelf);
            Assert.AreEqual(!online, screen.thirdButton.gameObject.activeSelf);
            UIItem button = online ? screen.continueButton : screen.retryButton;
            button.Click();
            button.Click();
            screen.thirdButton.Click();
            LoopProbe.LoopRunFrames(10, 0.1f);
            Assert.AreEqual(1, race.log.FindAll(s => s == "reload").Count, shown + " reloads once");
            CollectionAssert.DoesNotContain(race.log, "selection begins", "the third button is ignored after the first action");

            screen.Show();
            button.Click();
            Assert.AreEqual(2, race.log.FindAll(s => s == "reload").Count, "a new showing acts again");
        }

        // Again races the event's race once more, for the event; leaving
        // for the menu ends the event's races, and a race of no event stays one.
        [TestCase("winter_sprint", "retry", "winter_sprint")]
        [TestCase("winter_sprint", "third", "")]
        [TestCase("", "retry", "")]
        public void AgainOnAnEventRaceRacesForTheEventAgain(string raced, string pressed, string current)
        {
            GameTimedEventServices.CurrentEventId = raced;
            try
            {
                screen.Show();
                Assert.AreEqual(string.Empty, GameTimedEventServices.CurrentEventId, "the results take the event");
                (pressed == "retry" ? screen.retryButton : screen.thirdButton).Click();
                LoopProbe.LoopRunFrames(10, 0.1f);
                Assert.AreEqual(current, GameTimedEventServices.CurrentEventId);
            }
            finally
            {
                GameTimedEventServices.CurrentEventId = string.Empty;
            }
        }

        [Test]
        public void TheThirdButtonPreparesTheSelectionThenContinuesOrOffersTheRiderChoice()
        {
            screen.Show();
            screen.thirdButton.Click();
            screen.thirdButton.Click();
            LoopProbe.LoopRunFrames(10, 0.1f);
            Assert.AreEqual(1, race.log.FindAll(s => s == "selection begins").Count);
            Assert.Greater(race.log.IndexOf("next scene"), race.log.IndexOf("selection ends"));

            SaveManager.Data.SetSelectedItemId(0, "r2");
            made.Make("popups").AddComponent<PopupManager>();
            int opened = 0;
            EventBus.AddListener(PopupEvents.Opening, listener, p => ++opened);
            LogProbe.LogStart();
            screen.ContinueAfterResults();
            string logged = LogProbe.LogEntryCount() > 0 ? LogProbe.LogEntryMessage(0) : string.Empty;
            LogProbe.LogStop();
            StringAssert.Contains("not unlocked", logged);
            Assert.AreEqual(1, opened, "the rider choice is offered");
        }

        // A trial's last ride: Menu offers the rider choice; closed without a
        // choice, the results' buttons answer again and offer it once more.
        [Test]
        public void ARiderChoiceClosedWithoutAChoiceLeavesTheResultsButtonsLive()
        {
            SaveManager.Data.SetSelectedItemId(0, "r2");
            made.Make("popups").AddComponent<PopupManager>();
            int opened = 0;
            EventBus.AddListener(PopupEvents.Opening, listener, p => ++opened);
            screen.Show();
            LogProbe.LogStart();
            screen.thirdButton.Click();
            LoopProbe.LoopRunFrames(10, 0.1f);
            Assert.AreEqual(1, opened, "the rider choice is offered");
            EventBus.Broadcast(RiderChoicePanel.ChoiceClosedEvent);
            screen.thirdButton.Click();
            LoopProbe.LoopRunFrames(10, 0.1f);
            LogProbe.LogStop();
            Assert.AreEqual(2, opened, "Menu answers again once the choice closed");
            Assert.AreEqual(2, race.log.FindAll(s => s == "selection begins").Count);
        }

        [Test]
        public void DoubleRewardIsOfferedOnlyWithAVideoAndGrantsOnce()
        {
            screen.Show();
            Assert.IsFalse(screen.doubleRewardButton.gameObject.activeSelf, "no video, no offer");

            VideoAdsStandIn ads = PopupKit.Ads(made, true);
            LoopProbe.LoopRunFrames(1, 0.01f);
            Assert.IsTrue(screen.doubleRewardButton.gameObject.activeSelf, "offered once a video is ready");
            int before = SaveManager.Data.counterA;
            screen.doubleRewardButton.Click();
            screen.doubleRewardButton.Click();
            ads.Finish(2);
            EventBus.Broadcast(RaceResultsScreen.RewardVideoFinishedEvent, RaceResultsScreen.RewardedVideoLiteral);
            Assert.AreEqual(before + 40, SaveManager.Data.counterA, "granted once however often the video reports");
            Assert.AreEqual(80, race.CoinReward);
            Assert.IsFalse(screen.doubleRewardButton.gameObject.activeSelf);
            LoopProbe.LoopRunFrames(30, 0.1f);
            Assert.AreEqual("80", screen.rowGroupB[0].text.Key, "the doubled reward is counted again");
        }

        // The video takes the banner's place; the banner comes back over the
        // results once the video has answered and left the screen, whether it
        // paid or not.
        [TestCase(2)]
        [TestCase(0)]
        public void TheBannerComesBackOverTheResultsOnceTheVideoHasLeft(int result)
        {
            var banners = new List<string>();
            AdPlacementDisplay.Show = placement => { banners.Add(placement); return true; };
            screen.Show();
            VideoAdsStandIn ads = PopupKit.Ads(made, true);
            LoopProbe.LoopRunFrames(3, 0.1f);
            banners.Clear();
            screen.doubleRewardButton.Click();
            ads.stateHandler(RewardedAdsManager.RewardedPlacement, (int)HalveryAds.AdState.Shown);
            LoopProbe.LoopRunFrames(3, 0.1f);
            ads.Finish(result);
            LoopProbe.LoopRunFrames(3, 0.1f);
            CollectionAssert.IsEmpty(banners, "not while the video is up");
            ads.stateHandler(RewardedAdsManager.RewardedPlacement, (int)HalveryAds.AdState.Hidden);
            LoopProbe.LoopRunFrames(3, 0.1f);
            CollectionAssert.AreEqual(new[] { GamePauseMenuServices.BannerPlacement }, banners);
            LoopProbe.LoopRunFrames(10, 0.1f);
            Assert.AreEqual(1, banners.Count, "once");
        }

        [Test]
        public void DoubleRewardIsNotOfferedForARaceWithoutCoins()
        {
            race.Coins = race.CoinReward = 0;
            screen.Show();
            PopupKit.Ads(made, true);
            LoopProbe.LoopRunFrames(1, 0.01f);
            Assert.IsFalse(screen.doubleRewardButton.gameObject.activeSelf, "twice no coins is no offer");
            screen.RequestDoubleReward();
            Assert.IsFalse(screen.doubleRequested, "nor is a video asked for");
        }

        [Test]
        public void AnotherVideoResultDoesNotDouble()
        {
            screen.Show();
            EventBus.Broadcast(RaceResultsScreen.RewardVideoFinishedEvent, "other");
            EventBus.Broadcast(RaceResultsScreen.RewardVideoFinishedEvent);
            Assert.AreEqual(40, race.CoinReward);
        }

        [TestCase(0, 8, true, 0, 0)]
        [TestCase(0, 8, false, 0, 1)]
        [TestCase(0, 3, true, 1, 2)]
        [TestCase(1, 0, false, 1, 0)]
        [TestCase(1, 0, false, 2, 1)]
        [TestCase(1, 0, false, 3, 2)]
        [TestCase(1, 0, false, 7, 1)]
        public void ThePoseFollowsTheModeAndTheResult(int mode, int kind, bool record, int position, int pose)
        {
            Assert.AreEqual(pose, RaceResultsScreen.PoseIndex(mode, kind, record, position));
        }

        [Test]
        public void AnOnlineResultIsSubmittedAndRememberedOnce()
        {
            race.OnlineMode = true;
            race.ScoreIdentifier = "run-1";
            screen.Show();
            screen.Show();
            Assert.AreEqual(2, race.log.FindAll(s => s == "submit").Count);
            CollectionAssert.AreEqual(new[] { "run-1" }, RaceResultsScreen.SubmittedIdentifiers());
        }

        [Test]
        public void LeavingTheScreenSetsTwoBoneSkinning()
        {
            OrvexEngine.Object.DestroyImmediate(screen.gameObject);
            CollectionAssert.AreEqual(new[] { BlendWeights.TwoBones }, skinQualities);
        }
    }
}
