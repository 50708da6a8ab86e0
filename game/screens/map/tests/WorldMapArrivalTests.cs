using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The chain of popups after a globe build.
    public partial class WorldMapScreenTests
    {
        List<string> ArriveOnce(System.Action<WorldMapScreen> configure = null)
        {
            bool done = false;
            EventBus.AddListener(WorldMapScreen.ArrivalDoneEvent, this, p => done = true);
            Screen(configure);
            Assert.IsTrue(Frames.RunUntil(() => done, 600), "the arrival ends");
            return services.shown;
        }

        [Test]
        public void EveryDueArrivalPopupShowsInTheChainsOrder()
        {
            services.CurrentLevelId = "L9";
            services.MissionIds.Add("m1");
            services.groups["m1"] = "g1";
            services.PopupQueue.AddRange(new[] { "q1", "q2" });
            services.CounterY = 1;
            services.shopItems["L9"] = "board3";
            services.offers["board3"] = "offer3";
            services.FinalContentUnlockState = WorldMapScreen.SocialInviteUnlockState;
            services.FinalContentLevelId = "L9";
            services.completed.Add("L9");
            List<string> shown = ArriveOnce(s => s.popupERequested = true);
            CollectionAssert.AreEqual(new[]
            {
                "mission g1", "queuedEntry q1", "queuedEntry q2", "popupE False", "counter ", "shopOffer board3", WorldMapScreen.SocialPopup + " ",
                "finalContent L9",
            }, shown);
            CollectionAssert.IsEmpty(services.PopupQueue);
            CollectionAssert.AreEqual(new[] { "board3" }, services.ShownOffers);
            Assert.AreEqual(1, services.marked, "the invitation marks the final content");
        }

        [Test]
        public void ARequestForPopupEShowsItAtOnceAndAgainOnArrival()
        {
            bool arrived = false;
            EventBus.AddListener(WorldMapScreen.ArrivalDoneEvent, this, p => arrived = true);
            WorldMapScreen screen = Screen();
            Assert.IsTrue(Frames.RunUntil(() => arrived));
            EventBus.Broadcast(WorldMapScreen.MapPopupRequestEvent);
            Assert.IsTrue(screen.popupERequested);
            screen.StartCoroutine(screen.ArrivalChain(null));
            Assert.IsTrue(Frames.RunUntil(() => services.shown.Count == 2));
            CollectionAssert.AreEqual(new[] { "popupE True", "popupE False" }, services.shown);
        }

        [TestCase(true, 1, 0, true)]
        [TestCase(false, 1, 0, false)]
        [TestCase(true, 0, 0, false)]
        [TestCase(false, 0, 1, true)]
        public void TheCounterPopupNeedsTheFlagWithCounterXOrCounterY(bool flag, int x, int y, bool shown)
        {
            services.CounterFlag = flag;
            services.CounterX = x;
            services.CounterY = y;
            Assert.AreEqual(shown, ArriveOnce().Contains("counter "));
        }

        [TestCase(null, false)]
        [TestCase("bought", false)]
        [TestCase("seen", false)]
        [TestCase("fresh", true)]
        public void AShopOfferShowsOnceAndNeverForABoughtOffer(string offerCase, bool shown)
        {
            services.CurrentLevelId = "L9";
            services.shopItems["L9"] = "board3";
            if (offerCase != null)
                services.offers["board3"] = "offer3";
            if (offerCase == "bought")
                services.PurchasedOffers.Add("offer3");
            if (offerCase == "seen")
                services.ShownOffers.Add("board3");
            Assert.AreEqual(shown, ArriveOnce().Contains("shopOffer board3"));
        }

        [Test]
        public void AQueuedEntryItsPopupDoesNotRemoveEndsTheQueueInsteadOfRepeating()
        {
            services.PopupQueue.AddRange(new[] { "q1", "stuck", "q3" });
            services.stuckEntries.Add("stuck");
            LogProbe.LogStart();
            List<string> shown = ArriveOnce();
            CollectionAssert.AreEqual(new[] { "queuedEntry q1", "queuedEntry stuck" }, shown);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "queued entry stuck left it queued"));
        }

        [Test]
        public void TheArrivalWaitsForStartUpAndTheStoryPanelHoldsTouchesWhileItRuns()
        {
            bool settled = false;
            WorldMapScreen.StartupSettled = () => settled;
            services.StoryPanelWaiting = true;
            services.MissionIds.Add("m1");
            services.groups["m1"] = "g1";
            Screen();
            Assert.IsTrue(Frames.RunUntil(() => services.storyRuns == 1));
            Assert.AreEqual(1, services.starts);
            Frames.Run(5);
            Assert.IsTrue(TouchQuery.TouchEnabled, "the panel's end gives touches back");
            CollectionAssert.IsEmpty(services.shown, "nothing before start-up has settled");
            settled = true;
            Assert.IsTrue(Frames.RunUntil(() => services.shown.Count == 1));
        }
    }
}
