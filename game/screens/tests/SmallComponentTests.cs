using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class SmallComponentTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> heard = new List<string>();
        readonly object listener = new object();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            heard.Clear();
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
            EventBus.Clear();
        }

        void Hear(string name)
        {
            EventBus.AddListener(name, listener, p => heard.Add(name + (p.Count > 0 ? " " + p.Get<object>(0) : string.Empty)));
        }

        RewardAmountDisplay Display(out RecordingSprite icon)
        {
            var display = made.Make("reward").AddComponent<RewardAmountDisplay>();
            icon = made.Make("icon").AddComponent<RecordingSprite>();
            display.icon = icon;
            display.amountLabel = made.Make("amount").AddComponent<LocalizedTextMesh>();
            return display;
        }

        [TestCase(5, 0, 7, 2, "x7")]
        [TestCase(3, 0, 0, 0, "x3")]
        [TestCase(0, 4, 0, 1, "x4")]
        public void TheLastPositiveAmountStaysShown(int a, int b, int c, int icon, string text)
        {
            RecordingSprite sprite;
            RewardAmountDisplay display = Display(out sprite);
            display.Show(new RewardAmounts(a, b, c));
            Assert.AreEqual(RewardAmountDisplay.IconSprites[icon], sprite.Last);
            Assert.AreEqual(text, display.amountLabel.Key);
        }

        [Test]
        public void NoPositiveAmountChangesNothingAndThePrefixIsOptional()
        {
            RecordingSprite sprite;
            RewardAmountDisplay display = Display(out sprite);
            display.amountLabel.Key = "before";
            display.Show(new RewardAmounts(0, -2, 0));
            Assert.AreEqual("before", display.amountLabel.Key);
            Assert.IsEmpty(sprite.names);

            display.usePrefix = false;
            display.icon = null;
            display.Show(new RewardAmounts(0, 9, 0));
            Assert.AreEqual("9", display.amountLabel.Key, "an absent icon is skipped");
        }

        ToggleButton Toggle(string name)
        {
            var toggle = made.Make(name).AddComponent<ToggleButton>();
            toggle.enabledObject = made.Make(name + " on");
            toggle.disabledObject = made.Make(name + " off");
            return toggle;
        }

        static bool IsEnabled(ToggleButton toggle)
        {
            return toggle.enabledObject.activeSelf && !toggle.disabledObject.activeSelf;
        }

        [TestCase(1, false, true)]
        [TestCase(2, true, false)]
        [TestCase(3, true, true)]
        public void ATabDisablesOnlyItsOwnToggle(int tab, bool aEnabled, bool bEnabled)
        {
            var bar = made.Make("tabs").AddComponent<MenuTabBar>();
            bar.tabA = Toggle("a");
            bar.tabB = Toggle("b");
            bar.tabA.Disable(true);
            bar.tabB.Disable(true);
            Hear(MenuTabBar.MenuCoveredEvent);
            Hear(MenuTabBar.MenuUncoveredEvent);
            if (tab == 1)
                bar.OnTab1();
            else if (tab == 2)
                bar.OnTab2();
            else
                bar.OnTab3();
            Assert.AreEqual(aEnabled, IsEnabled(bar.tabA));
            Assert.AreEqual(bEnabled, IsEnabled(bar.tabB));
            CollectionAssert.AreEqual(new[] { MenuTabBar.MenuCoveredEvent, MenuTabBar.MenuUncoveredEvent }, heard,
                                      "without a popup manager the cover is lifted at once");
        }

        [Test]
        public void TheBadgeShowsWhileTheSavedListHoldsAnEntry()
        {
            var bar = made.Make("tabs").AddComponent<MenuTabBar>();
            bar.badge = made.Make("badge");
            bar.OnBadgeRefresh(new EventPayload(new object[] { null }));
            Assert.IsFalse(bar.badge.activeSelf);
            SaveManager.Data.unannouncedMissionIds.Add("m1");
            bar.RefreshBadge();
            Assert.IsTrue(bar.badge.activeSelf);
        }

        [Test]
        public void TheTabRequestOpensTheRiderInformationOnItsSecondPage()
        {
            var tab = new RiderInfoTabRequest();
            tab.Init();
            var rider = new RiderInfoPopupRequest("r1", "text");
            rider.Init();
            Assert.AreEqual(rider.resourcePath, tab.resourcePath);
            Assert.AreEqual(rider.instanceName, tab.instanceName);
            Assert.AreEqual(1, tab.spare);
            Assert.AreEqual(0, rider.spare);
            CollectionAssert.AreEqual(new object[] { "r1", "text" }, rider.GetArguments());
            Assert.IsEmpty(tab.GetArguments());
        }

        [TestCase(new object[] { InfoPanel.InfoButton }, true)]
        [TestCase(new object[] { "close" }, false)]
        [TestCase(new object[0], false)]
        public void AnyButtonClosesTheInfoPanelAcceptedAndOnlyInfoAnnounces(object[] arguments, bool announced)
        {
            var panel = made.Make("info").AddComponent<InfoPanel>();
            Hear(InfoPanel.InfoViewedEvent);
            panel.Close(new EventPayload(arguments));
            Assert.IsTrue(panel.accepted);
            Assert.AreEqual(announced ? 1 : 0, heard.Count);
        }

        sealed class StorySource
        {
            public string key;
            public int other = 3;
        }

        [TestCase("story_intro", "hint_story_intro")]
        [TestCase("story_rival", "hint_story_rival")]
        [TestCase("story_other", null)]
        [TestCase(null, null)]
        public void TheRelayAnnouncesAHintOnlyForTheTwoStorySources(string key, string hint)
        {
            var relay = made.Make("relay").AddComponent<StoryEventRelay>();
            Hear(StoryEventRelay.StoryHintEvent);
            relay.Setup(new StorySource { key = key });
            if (hint == null)
                Assert.IsEmpty(heard);
            else
                CollectionAssert.AreEqual(new[] { StoryEventRelay.StoryHintEvent + " " + hint }, heard);
        }

        [Test]
        public void TheRelayPassesBothEventsOnWithItsPayloadUntilDestroyed()
        {
            var relay = made.Make("relay").AddComponent<StoryEventRelay>();
            relay.payload = made.Make("payload");
            relay.Setup("story_other");
            var payloads = new List<object>();
            EventBus.AddListener(StoryEventRelay.RelayedEventA, listener, p => payloads.Add(p.Get<object>(0)));
            EventBus.AddListener(StoryEventRelay.RelayedEventB, listener, p => payloads.Add(p.Get<object>(0)));
            EventBus.Broadcast(StoryEventRelay.RelayEventA);
            EventBus.Broadcast(StoryEventRelay.RelayEventB, 1);
            CollectionAssert.AreEqual(new object[] { relay.payload, relay.payload }, payloads);
            Object.DestroyImmediate(relay);
            EventBus.Broadcast(StoryEventRelay.RelayEventA);
            Assert.AreEqual(2, payloads.Count);
        }
    }
}
