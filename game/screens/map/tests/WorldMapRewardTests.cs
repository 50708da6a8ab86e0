using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The rewarded-video button over the timed reward entry and the ads manager.
    public partial class WorldMapScreenTests
    {
        const int ConfiguredViews = 2;

        // The reward entry (amount as its first variant), its timer due or not,
        // and the ads manager with the rewarded placement ready or not.
        WorldMapScreen RewardScreen(string amount, bool timerDue, bool videoReady)
        {
            services.ProgressCount = 5;
            GameConfig.AddIfAbsent(WorldMapScreen.RewardViewsConfigKey, ConfiguredViews.ToString());
            var rewards = Make("rewards").AddComponent<TimedRewardManager>();
            var entry = new TimedReward { Id = WorldMapScreen.RewardEntryId };
            entry.SetFirstVariant(new OwnableVariant { Value = amount });
            entry.nextTime = timerDue ? DateTime.Now.AddMinutes(-1) : DateTime.Now.AddHours(1);
            rewards.RegisterReward(entry);
            var ads = Make("ads").AddComponent<RewardedAdsManager>();
            var placement = new AdPlacementEntry { name = RewardedAdsManager.RewardedPlacement };
            placement.SetAdState(videoReady ? AdPlacementEntry.StateReady : AdPlacementEntry.StateUnavailable);
            ads.placements = new[] { placement };
            reward.enabledObject = Make("rewardOn");
            reward.disabledObject = Make("rewardOff");
            reward.gameObject.AddComponent<ClickButton>();
            return Screen(s => s.rewardText = Make("rewardText").AddComponent<LocalizedTextMesh>());
        }

        // views before, timer due, video ready -> views after, shown, enabled
        [TestCase(0, true, true, ConfiguredViews, true, true)]
        [TestCase(1, false, true, 1, true, true)]
        [TestCase(1, false, false, 1, true, false)]
        [TestCase(0, false, true, 0, false, false)]
        [TestCase(0, false, false, 0, false, false)]
        public void TheButtonFollowsTheViewsLeftAndTheVideo(int views, bool due, bool ready, int viewsAfter, bool shown,
                                                           bool enabled)
        {
            WorldMapScreen.RemainingViews = views;
            WorldMapScreen screen = RewardScreen("25", due, ready);
            Assert.AreEqual(viewsAfter, WorldMapScreen.RemainingViews);
            Assert.AreEqual(shown, reward.gameObject.activeSelf);
            if (shown)
                Assert.AreEqual(enabled, reward.enabledObject.activeSelf);
            Assert.AreEqual("25", screen.rewardText.Key);
        }

        [Test]
        public void AWatchedVideoGrantsTheAmountOnceAndUsesAView()
        {
            WorldMapScreen.RemainingViews = 1;
            var requests = new List<string>();
            EventBus.AddListener(WorldMapScreen.RewardedAdRequestEvent, this, p => requests.Add(p.Get<string>(0)));
            WorldMapScreen.ForwardAdPlacement = placement => requests.Add("forward " + placement);
            try
            {
                WorldMapScreen screen = RewardScreen("25.7", false, true);
                SaveManager.Data.counterB = 10;
                reward.GetComponent<ClickButton>().Click();
                CollectionAssert.AreEqual(new[] { WorldMapScreen.RewardPlacement, "forward " + WorldMapScreen.RewardPlacement },
                                          requests);
                screen.RewardGranted();
                Assert.AreEqual(35, SaveManager.Data.counterB);
                Assert.AreEqual(0, WorldMapScreen.RemainingViews);
                Assert.IsFalse(reward.gameObject.activeSelf, "the last view hides the button");
                Assert.IsTrue(Frames.RunUntil(() => services.shown.Exists(s => s.StartsWith("reward "))));
            }
            finally
            {
                WorldMapScreen.ForwardAdPlacement = placement => { };
            }
        }

        [Test]
        public void ARewardWithoutAnAmountGrantsNothing()
        {
            WorldMapScreen.RemainingViews = 2;
            WorldMapScreen screen = RewardScreen("0", false, true);
            SaveManager.Data.counterB = 10;
            LogProbe.LogStart();
            screen.RewardGranted();
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no amount"));
            Assert.AreEqual(10, SaveManager.Data.counterB);
            Assert.AreEqual(2, WorldMapScreen.RemainingViews);
        }
    }
}
