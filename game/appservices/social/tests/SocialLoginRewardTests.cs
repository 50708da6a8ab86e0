using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    // The social log-in's reward over a recorded client library: the
    // catalogue entry the configuration names, claimed through its timed
    // reward when a log-in ends.
    [TestFixture]
    public class SocialLoginRewardTests
    {
        RecordingFacebookSdk sdk;
        IFacebookSdk savedSdk;
        GameObject host;
        TimedRewardManager manager;
        readonly List<string> shown = new List<string>();
        bool popupReady;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            OwnableCatalog.Reset();
            PopupKit.Strings(@"{ 'social_reward_granted': '{coins} coins, {gems} gems' }");
            GameConfig.AddIfAbsent(SocialLoginReward.EntryConfigKey, "social_reward");
            OwnableCatalog.Instance.Register(new OwnableEntry
            {
                Id = "social_reward",
                Variants = new List<OwnableVariant>
                {
                    new OwnableVariant { Kind = OwnableKind.AddCounterA, Value = "500" },
                    new OwnableVariant { Kind = OwnableKind.AddCounterB, Value = "5" },
                },
            });
            sdk = new RecordingFacebookSdk { initialized = true, loggedIn = true };
            savedSdk = FacebookFlow.Sdk;
            FacebookFlow.Sdk = sdk;
            host = new GameObject("social");
            manager = host.AddComponent<TimedRewardManager>();
            host.AddComponent<FacebookFlow>();
            manager.RegisterReward(new TimedReward { Id = "social_reward" });
            shown.Clear();
            popupReady = true;
            SocialLoginReward.ShowPopup = text => shown.Add(text);
            SocialLoginReward.PopupReady = () => popupReady;
        }

        [TearDown]
        public void End()
        {
            SocialLoginReward.RetryPending(false);
            Object.DestroyImmediate(host);
            FacebookFlow.Sdk = savedSdk;
            SocialLoginReward.ShowPopup = text => ScreenPopups.Open(ScreenPopups.Message(text));
            SocialLoginReward.PopupReady = () => SingletonBehaviour<PopupManager>.Exists;
            OwnableCatalog.Reset();
            FoundationFixture.Reset();
        }

        [Test]
        public void ALogInGrantsTheRewardOnceAndTellsThePlayer()
        {
            int coins = SaveManager.Data.counterA, gems = SaveManager.Data.counterB;
            EventBus.Broadcast(FacebookFlow.LoggedInEvent);
            Assert.AreEqual(coins + 500, SaveManager.Data.counterA);
            Assert.AreEqual(gems + 5, SaveManager.Data.counterB);
            CollectionAssert.AreEqual(new[] { "500 coins, 5 gems" }, shown);
            Assert.IsTrue(OwnableCatalog.Instance.IsOwned(OwnableCatalog.Instance.TryGetEntry("social_reward")));

            // A later log-in, even once the reward is due again, gives nothing more.
            manager.rewards[0].nextTime = DateTime.MinValue;
            EventBus.Broadcast(FacebookFlow.LoggedInEvent);
            Assert.AreEqual(coins + 500, SaveManager.Data.counterA);
            Assert.AreEqual(1, shown.Count);
        }

        // A session restored at start-up logs in before the menu's popups and
        // the timed rewards exist: the reward comes once they are there, and
        // only once, however often the player logs in again; a log-out before
        // then drops the claim.
        [TestCase("no popups", false)]
        [TestCase("no timed reward", false)]
        [TestCase("no popups", true)]
        public void ARestoredSessionIsPaidOnceTheMenuIsUpAndOnlyOnce(string missing, bool loggedOutFirst)
        {
            var flow = host.GetComponent<FacebookFlow>();
            int coins = SaveManager.Data.counterA;
            TimedReward reward = manager.rewards[0];
            popupReady = missing != "no popups";
            if (missing == "no timed reward")
                manager.rewards.Clear();
            EventBus.Broadcast(FacebookFlow.LoggedInEvent);
            flow.Update();
            Assert.AreEqual(coins, SaveManager.Data.counterA);
            Assert.IsTrue(SocialLoginReward.Pending);

            sdk.loggedIn = !loggedOutFirst;
            flow.Update();
            popupReady = true;
            if (missing == "no timed reward")
                manager.RegisterReward(reward);
            sdk.loggedIn = true;
            flow.Update();
            int paid = loggedOutFirst ? 0 : 500;
            Assert.AreEqual(coins + paid, SaveManager.Data.counterA);
            Assert.AreEqual(loggedOutFirst ? 0 : 1, shown.Count);
            Assert.IsFalse(SocialLoginReward.Pending);

            reward.nextTime = DateTime.MinValue;
            flow.Update();
            EventBus.Broadcast(FacebookFlow.LoggedInEvent);
            flow.Update();
            Assert.AreEqual(coins + 500, SaveManager.Data.counterA, "a later log-in pays it once");
            Assert.AreEqual(1, shown.Count);
        }

        // Nothing is given while it cannot be shown or is not due; a later
        // log-in that finds it due gives it.
        [TestCase("logged out")]
        [TestCase("no popups")]
        [TestCase("not due")]
        public void AClaimThatIsNotDueGivesNothingAndALaterOneGivesIt(string why)
        {
            sdk.loggedIn = why != "logged out";
            popupReady = why != "no popups";
            if (why == "not due")
                manager.rewards[0].nextTime = DateTime.MaxValue;
            int coins = SaveManager.Data.counterA;
            Assert.IsFalse(SocialLoginReward.Claim());
            Assert.AreEqual(coins, SaveManager.Data.counterA);
            CollectionAssert.IsEmpty(shown);

            sdk.loggedIn = popupReady = true;
            manager.rewards[0].nextTime = DateTime.MinValue;
            EventBus.Broadcast(FacebookFlow.LoggedInEvent);
            Assert.AreEqual(coins + 500, SaveManager.Data.counterA);
            Assert.AreEqual(1, shown.Count);
        }
    }
}
