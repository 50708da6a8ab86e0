using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class RevealPanelTests
    {
        readonly TestObjects objects = new TestObjects();
        RevealPanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            panel = objects.Make("reveal").AddComponent<RevealPanel>();
            panel.banner = RevealFixture.Player(objects, "banner");
            panel.closing = objects.Make("closing").transform;
            panel.closing.gameObject.SetActive(false);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
        }

        [Test]
        public void AnEmptyListEndsAtOnceWithTheEmptyState()
        {
            panel.busy = true;
            panel.StartCoroutine(panel.RevealElements());
            Assert.IsFalse(panel.busy);
            Assert.AreEqual(-1, panel.appliedState, "the empty state is no state");
            Assert.AreEqual(0, FoundationFixture.Logged(0, "MenuScreen"), "and not an error");
        }

        [Test]
        public void AfterTheFirstRewardEachWaitsForOneTap()
        {
            var rewards = new List<RevealElement>();
            for (int i = 0; i < 3; ++i)
                rewards.Add(RevealFixture.Element<RevealElement>(objects, "reward" + i));
            panel.rewards = rewards;
            panel.Open();
            Assert.IsTrue(panel.busy, "the opening banner");
            Assert.IsTrue(Frames.RunUntil(() => rewards[1].afterIntro.activeSelf, 300), "the second follows the first untapped");
            Assert.IsTrue(panel.closing.gameObject.activeSelf);
            Assert.IsFalse(rewards[0].gameObject.activeSelf);
            Frames.Run(60);
            Assert.IsFalse(rewards[2].gameObject.activeSelf, "waits for the tap");

            panel.Continue();
            Assert.IsTrue(Frames.RunUntil(() => rewards[2].afterIntro.activeSelf));
            Frames.Run(30);
            Assert.IsTrue(panel.waitingForTap, "the last waits for its tap too");
            panel.Continue();
            Frames.Run(3);
            Assert.IsFalse(panel.busy);
        }
    }

    public class ItemBannerChannelsTests
    {
        readonly TestObjects objects = new TestObjects();
        ItemBannerChannels owner;
        readonly List<string> displayEvents = new List<string>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            // Set once for the process: the configuration keeps a key's first value.
            GameConfig.AddIfAbsent(ItemBannerChannels.TimeoutKey, "0.5");
            displayEvents.Clear();
            EventBus.AddListener(ItemBannerDisplay.ShownEvent, this, p => displayEvents.Add("in"));
            EventBus.AddListener(ItemBannerDisplay.ClosingEvent, this, p => displayEvents.Add("out"));
            GameObject host = objects.Make("banners");
            host.SetActive(false);
            owner = host.AddComponent<ItemBannerChannels>();
            foreach (ItemBannerChannel channel in owner.channels)
            {
                ItemBannerDisplay display = objects.Make("display").AddComponent<ItemBannerDisplay>();
                display.player = RevealFixture.Player(objects, "display player");
                channel.display = display;
            }
            host.SetActive(true);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            ItemBannerChannels.HintsHeld = () => false;
        }

        [Test]
        public void AChannelWithoutItemsStaysIdle()
        {
            owner.channels[1].timer = 3f;
            Frames.Run(10);
            Assert.AreEqual(ItemBannerChannel.Idle, owner.channels[1].state);
            Assert.AreEqual(3f, owner.channels[1].timer, "its timer untouched");
            CollectionAssert.IsEmpty(displayEvents);
        }

        [Test]
        public void ABannerNobodyFinishesTimesOutOnceAndTheNextFollows()
        {
            EventBus.Broadcast(ItemBannerChannels.QueueEvent, 0, "first");
            EventBus.Broadcast(ItemBannerChannels.QueueEvent, 0, "second");
            ItemBannerChannel channel = owner.channels[0];
            Assert.IsTrue(Frames.RunUntil(() => channel.state == ItemBannerChannel.OnDisplay));
            Assert.AreEqual("first", channel.display.shownItem);

            Assert.IsTrue(Frames.RunUntil(() => channel.display.shownItem as string == "second", 200));
            Assert.AreEqual(1, FoundationFixture.Logged(0, ItemBannerChannels.TimeoutError));
            CollectionAssert.AreEqual(new[] { "in", "out", "in" }, displayEvents);
            CollectionAssert.AreEqual(new object[] { "second" }, channel.queue);
        }

        [Test]
        public void TheDoneEventFinishesTheBannerOnceTheHintsLetGo()
        {
            bool held = true;
            ItemBannerChannels.HintsHeld = () => held;
            EventBus.Broadcast(ItemBannerChannels.QueueEvent, 1, "only");
            ItemBannerChannel channel = owner.channels[1];
            Assert.IsTrue(Frames.RunUntil(() => channel.state == ItemBannerChannel.OnDisplay));
            EventBus.Broadcast(ItemBannerChannels.DoneEvent, 1);
            Frames.Run(10);
            Assert.IsTrue(channel.busy, "held by the hints");
            held = false;
            Assert.IsTrue(Frames.RunUntil(() => channel.state == ItemBannerChannel.Idle && !channel.busy));
            CollectionAssert.IsEmpty(channel.queue);
        }
    }
}
