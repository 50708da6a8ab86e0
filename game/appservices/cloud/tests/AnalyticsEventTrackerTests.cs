using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class AnalyticsEventTrackerTests
    {
        sealed class ServiceStandIn : IAnalyticsService
        {
            public readonly List<string> names = new List<string>();
            public readonly List<Dictionary<string, string>> parameters = new List<Dictionary<string, string>>();

            public void LogEvent(string name, Dictionary<string, string> values)
            {
                names.Add(name);
                parameters.Add(values);
            }
        }

        ServiceStandIn cloud, second;
        GameObject host;
        AnalyticsEventTracker tracker;
        int tutorialStage;

        [SetUp]
        public void SetUp()
        {
            EventBus.Clear();
            cloud = new ServiceStandIn();
            second = new ServiceStandIn();
            AnalyticsEventTracker.Services = new IAnalyticsService[] { cloud, second };
            AnalyticsEventTracker.Parameters = new AnalyticsParameters();
            AnalyticsEventTracker.Parameters.Fact = key => key == "character" ? "rider" : "";
            AnalyticsEventTracker.Parameters.TutorialStage = () => tutorialStage;
            AnalyticsEventTracker.Parameters.DevelopmentBuild = () => false;
            host = new GameObject("analytics");
            tracker = host.AddComponent<AnalyticsEventTracker>();
        }

        [TearDown]
        public void TearDown()
        {
            Object.DestroyImmediate(host);
            EventBus.Clear();
            AnalyticsEventTracker.Services = new IAnalyticsService[] { new CloudAnalyticsService(), new SecondAnalyticsService() };
            AnalyticsEventTracker.Parameters = new AnalyticsParameters();
        }

        [Test]
        public void EventsWaitWhileSendingIsOffAndLeaveInOrderWhenItIsOn()
        {
            EventBus.Broadcast(AnalyticsEventTracker.SendingOffEvent);
            EventBus.Broadcast("ScreenOpened", "shop");
            EventBus.Broadcast(FacebookFlow.ShareSucceededEvent);
            EventBus.Broadcast(OwnableCatalog.GiftShownEvent);
            Assert.IsEmpty(cloud.names);
            Assert.AreEqual(3, tracker.PendingEvents.Count);

            EventBus.Broadcast(AnalyticsEventTracker.SendingOnEvent);
            var expected = new[] { "screen_opened", "social_shared", "gift_opened" };
            CollectionAssert.AreEqual(expected, cloud.names);
            CollectionAssert.AreEqual(expected, second.names);
            Assert.IsEmpty(tracker.PendingEvents);
            Assert.AreEqual("shop", cloud.parameters[0]["screen"]);
            Assert.AreEqual(AnalyticsParameters.ReleaseBuild, cloud.parameters[0]["build"]);
            Assert.AreEqual("rider", cloud.parameters[1]["character"]);

            // Switching on while on sends nothing again.
            EventBus.Broadcast(AnalyticsEventTracker.SendingOnEvent);
            Assert.AreEqual(3, cloud.names.Count);
        }

        [TestCase(10000, AnalyticsEventTracker.TutorialDoneName)]
        [TestCase(3, AnalyticsEventTracker.TutorialStepName)]
        public void TheTutorialEventIsNamedByItsStage(int stage, string name)
        {
            tutorialStage = stage;
            EventBus.Broadcast("TutorialStep");
            CollectionAssert.AreEqual(new[] { name }, cloud.names);
            Assert.AreEqual(stage.ToString(), cloud.parameters[0]["tutorial_stage"]);
        }

        [Test]
        public void ArgumentsBecomeTextsAndAMissingOneDropsTheEvent()
        {
            EventBus.Broadcast(PlayerSaveData.RankChangedEvent, 4, 5);
            EventBus.Broadcast("RewardClaimed");
            EventBus.Broadcast("ItemBought");
            CollectionAssert.AreEqual(new[] { "level_reached", "reward_claimed" }, cloud.names);
            Assert.AreEqual("4", cloud.parameters[0]["previous_level"]);
            Assert.AreEqual("5", cloud.parameters[0]["level"]);
            Assert.AreEqual(AnalyticsEventTracker.NoArgumentValue, cloud.parameters[1]["reward"]);
        }

        [Test]
        public void ParametersComeFromTheSaveDataAndTheRunningRace()
        {
            PlayerSaveData saved = SaveManager.Data;
            try
            {
                var data = new PlayerSaveData();
                data.selectedItemIds = new[] { "rider_x", "board_y" };
                data.ownedItems[1].Add(new OwnedItemRecord("board_y", true) { levels = new[] { 7, 8, 9 } });
                data.counterA = 120;
                data.counterB = 3;
                SaveManager.Data = data;
                RaceState.coinsCollected = 42;
                AnalyticsEventTracker.Parameters.Fact = AnalyticsFacts.Read;

                EventBus.Broadcast(Loader.LoadedEventName);
                EventBus.Broadcast(RaceSession.AfterRaceEvent);
                EventBus.Broadcast("RunSummary");
                CollectionAssert.AreEqual(new[] { "game_loaded", "race_end", "run_summary" }, cloud.names);
                Dictionary<string, string> loaded = cloud.parameters[0];
                Assert.AreEqual("rider_x", loaded["character"]);
                Assert.AreEqual("120", loaded["total_coins"]);
                Assert.AreEqual("3", loaded["total_gems"]);
                Dictionary<string, string> race = cloud.parameters[1];
                Assert.AreEqual("board_y", race["item"]);
                CollectionAssert.AreEqual(new[] { "8", "9", "7" },
                                          new[] { race["item_level_1"], race["item_level_2"], race["item_level_0"] });
                Assert.AreEqual("42", cloud.parameters[2]["coins"]);
                Assert.AreEqual(string.Empty, cloud.parameters[2]["run_extra"]);
            }
            finally
            {
                SaveManager.Data = saved;
                RaceState.Reset();
            }
        }

        [Test]
        public void ADestroyedTrackerStopsListening()
        {
            Object.DestroyImmediate(host);
            EventBus.Broadcast(FacebookFlow.ShareSucceededEvent);
            Assert.IsEmpty(cloud.names);
        }

        [Test]
        public void TheSecondServicePacksValuesThenKeysInPartsOfTen()
        {
            var map = new Dictionary<string, string> { { "a", "1" }, { "b", "2" } };
            Assert.AreEqual("1|||2///a|||b", Flurry.Pack(map));
            var many = new Dictionary<string, string>();
            for (int i = 0; i < 23; ++i)
                many["k" + i] = i.ToString();
            List<Dictionary<string, string>> parts = Flurry.Split(many);
            CollectionAssert.AreEqual(new[] { 10, 10, 3 }, parts.ConvertAll(p => p.Count));
        }
    }
}
