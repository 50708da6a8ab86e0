using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class PanelAnimationTests
    {
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            LogProbe.LogStop();
            ContentCatalog.ResetInstance();
        }

        [Test]
        public void AShownScreenPutsItsScrollBackAFrameLater()
        {
            CountedItemsScreen screen = objects.Make("counted").AddComponent<CountedItemsScreen>();
            screen.scrollArea = objects.Make("scroll").AddComponent<ScrollArea>();
            screen.scrollArea.ScrollValue = 0.6f;
            screen.Hide();
            Frames.Run(2);
            Assert.IsFalse(screen.gameObject.activeSelf);
            screen.scrollArea.ScrollValue = 0f;

            screen.Show();
            Assert.AreEqual(0f, screen.scrollArea.ScrollValue);
            Frames.Run(1);
            Assert.AreEqual(0.6f, screen.scrollArea.ScrollValue, 1e-5f);
        }

        // The navigator parks a screen with its own hide, not the screen's;
        // shown again, the screen still finds its scroll.
        [Test]
        public void AScreenTheNavigatorHidesPutsItsScrollBackWhenShownAgain()
        {
            CountedItemsScreen screen = objects.Make("counted").AddComponent<CountedItemsScreen>();
            screen.scrollArea = objects.Make("scroll").AddComponent<ScrollArea>();
            screen.scrollArea.ScrollValue = 0.3f;
            ((IMenuScreen)screen).Hide();
            Frames.Run(2);
            Assert.IsFalse(screen.gameObject.activeSelf);
            screen.scrollArea.ScrollValue = 1f;

            ((IMenuScreen)screen).Show();
            Frames.Run(1);
            Assert.AreEqual(0.3f, screen.scrollArea.ScrollValue, 1e-5f);
        }

        // Each show hands the screen the catalogue's new items, those with the
        // first flag and without the race flag, in the catalogue's order, and
        // a show again hands them again rather than adding to the last.
        [Test]
        public void EachShowMarksTheCataloguesNewItemsOnce()
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("plain", "g"),
                CatalogFixture.Def("fresh", "g", "flagA", "true"),
                CatalogFixture.Def("raced", "g", "flagA", "true", "raceFlag", "true"),
                CatalogFixture.Def("raceOnly", "g", "raceFlag", "true"),
                CatalogFixture.Def("later", "g", "flagA", "true")), false);
            CountedItemsScreen screen = objects.Make("counted").AddComponent<CountedItemsScreen>();
            LogProbe.LogStart();
            screen.Show();
            CollectionAssert.AreEqual(new[] { "fresh", "later" }, screen.newItems);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "CountedItemsScreen: new fresh"));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "CountedItemsScreen: new later"));

            screen.Hide();
            Frames.Run(2);
            screen.Show();
            CollectionAssert.AreEqual(new[] { "fresh", "later" }, screen.newItems);
            Assert.AreEqual(2, FoundationFixture.Logged(3, "CountedItemsScreen: new fresh"));
        }

        // The screen's row shows one icon per new item of the show.
        [Test]
        public void TheNewItemsRowShowsOneIconPerNewItem()
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("plain", "g"),
                CatalogFixture.Def("fresh", "g", "flagA", "true"),
                CatalogFixture.Def("later", "g", "flagA", "true")), false);
            CountedItemsScreen screen = objects.Make("counted").AddComponent<CountedItemsScreen>();
            screen.newItemsRow = objects.Make("row").AddComponent<IconRow>();
            for (int i = 0; i < 3; ++i)
                screen.newItemsRow.icons.Add(objects.Make("icon " + i));
            screen.Show();
            CollectionAssert.AreEqual(new[] { true, true, false }, screen.newItemsRow.icons.ConvertAll(icon => icon.activeSelf));
        }

        [Test]
        public void WithoutNewItemsTheShowStillPutsTheScrollBack()
        {
            CountedItemsScreen screen = objects.Make("counted").AddComponent<CountedItemsScreen>();
            screen.scrollArea = objects.Make("scroll").AddComponent<ScrollArea>();
            screen.savedScrollValue = 0.4f;
            screen.Show();
            CollectionAssert.IsEmpty(screen.newItems);
            Frames.Run(1);
            Assert.AreEqual(0.4f, screen.scrollArea.ScrollValue, 1e-5f);
        }

        // The objects the bus toggles are on while the screen is shown and off
        // once it is gone, hidden as it is or not.
        [TestCase(false)]
        [TestCase(true)]
        public void TheScreenSwitchesTheToggledObjectsOnAtItsShowAndOffAtItsEnd(bool hiddenFirst)
        {
            GameObject target = objects.Make("badge");
            target.SetActive(false);
            EventToggledObject toggled = objects.Make("toggle").AddComponent<EventToggledObject>();
            toggled.target = target;
            CountedItemsScreen screen = objects.Make("counted").AddComponent<CountedItemsScreen>();
            Frames.Run(1);

            screen.Show();
            Assert.IsTrue(target.activeSelf);
            if (hiddenFirst)
            {
                screen.Hide();
                Frames.Run(2);
                Assert.IsTrue(target.activeSelf);
            }
            Object.DestroyImmediate(screen.gameObject);
            Assert.IsFalse(target.activeSelf);
        }

        // New items ask the shaking objects for a short shake; a show with
        // nothing new asks for none.
        [TestCase(true, true)]
        [TestCase(false, false)]
        public void OnlyAShowWithNewItemsShakes(bool withNew, bool shakes)
        {
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                withNew ? CatalogFixture.Def("fresh", "g", "flagA", "true") : CatalogFixture.Def("plain", "g")), false);
            ShakeOnEvent shaken = objects.Make("icons").AddComponent<ShakeOnEvent>();
            CountedItemsScreen screen = objects.Make("counted").AddComponent<CountedItemsScreen>();
            Frames.Run(1);

            screen.Show();
            Assert.AreEqual(shakes, shaken.shaking);
            if (shakes)
            {
                Assert.AreEqual(CountedItemsScreen.NewItemsShakeIntensity, shaken.intensity);
                Assert.AreEqual(CountedItemsScreen.NewItemsShakeSeconds, shaken.shakeDuration);
            }
        }

        MissionRewardPanel RewardPanel(int rewards)
        {
            GameObject host = objects.Make("reward panel");
            host.SetActive(false);
            MissionRewardPanel panel = host.AddComponent<MissionRewardPanel>();
            panel.bannerA = RevealFixture.Player(objects, "banner");
            panel.finalC = RevealFixture.Player(objects, "final");
            panel.rewardGroup = objects.Make("group");
            panel.decorations[0] = objects.Make("decoration").transform;
            for (int i = 0; i < rewards; ++i)
            {
                SequencePlayer reward = RevealFixture.Player(objects, "reward" + i);
                reward.transform.parent = panel.rewardGroup.transform;
                reward.gameObject.SetActive(false);
                panel.rewardsB.Add(reward);
            }
            return panel;
        }

        [Test]
        public void WithoutRewardsTheBannerPlaysAndTheFinalSequenceEnds()
        {
            MissionRewardPanel panel = RewardPanel(0);
            panel.gameObject.SetActive(true);
            Frames.Run(1);
            Assert.IsFalse(panel.rewardGroup.activeSelf);
            Assert.IsFalse(panel.decorations[0].gameObject.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => panel.finalC.IsPlaying()));
            Assert.IsTrue(panel.rewardGroup.activeSelf, "the empty group is shown");
            Assert.IsFalse(panel.bannerA.gameObject.activeSelf);
        }

        [Test]
        public void EachRewardComesForwardInTurnAndTheOthersStepBack()
        {
            MissionRewardPanel panel = RewardPanel(3);
            panel.gameObject.SetActive(true);
            var shown = new List<int>();
            for (int frame = 0; frame < 400 && !panel.finalC.IsPlaying(); ++frame)
            {
                Frames.Run(1);
                int on = panel.rewardsB.FindIndex(r => r.gameObject.activeSelf);
                if (on >= 0 && (shown.Count == 0 || shown[shown.Count - 1] != on))
                    shown.Add(on);
            }
            CollectionAssert.AreEqual(new[] { 0, 1, 2 }, shown, "an inactive reward is still switched on at its turn");
            Assert.IsTrue(panel.finalC.IsPlaying());
        }
    }
}
