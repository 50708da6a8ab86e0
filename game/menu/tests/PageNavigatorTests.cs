using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PageNavigatorTests
    {
        readonly TestObjects made = new TestObjects();
        PageNavigator navigator;

        [SetUp]
        public void Begin()
        {
            navigator = made.Make("navigator").AddComponent<PageNavigator>();
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(false);
            Frames.Run(1);
        }

        // A page of groups with one object each; outSeconds gives the
        // group's object an out clip of that length (duration + delay).
        NavPage Page(string[] names, float[] outSeconds = null)
        {
            var page = new NavPage();
            for (int i = 0; i < names.Length; ++i)
            {
                GameObject item = made.Make(names[i] + navigator.pages.Count);
                var group = new PageGroup();
                group.groupObjects.Add(item);
                if (outSeconds != null && outSeconds[i] > 0f)
                {
                    SequencePlayer player = item.AddComponent<SequencePlayer>();
                    var clip = new SequenceClip(PageNavigator.OutClipName);
                    clip.duration = outSeconds[i] - 0.1f;
                    clip.delay = 0.1f;
                    player.clips.Add(clip);
                    player.clips.Add(new SequenceClip(PageNavigator.InClipName));
                }
                page.groupNames.Add(names[i]);
                page.pageGroups.Add(group);
            }
            navigator.pages.Add(page);
            return page;
        }

        static bool Shows(NavPage page, int group)
        {
            return page.pageGroups[group].groupObjects[0].activeSelf;
        }

        [Test]
        public void GoingBackShowsTheFirstStateThenPageZerosInitialGroup()
        {
            NavPage first = Page(new[] { "home", "shop" });
            NavPage second = Page(new[] { "main", "extra" });
            navigator.ActivatePages();
            navigator.ShowPageArgs(new[] { "0", "shop" });
            navigator.ShowPageArgs(new[] { "1", "main" });
            Frames.Run(2);
            Assert.IsTrue(Shows(second, 0));
            Assert.AreEqual(1, navigator.history.Count);

            navigator.GoBack();
            Frames.Run(2);
            Assert.AreEqual(new NavState("shop", 0), navigator.currentState);
            Assert.IsTrue(Shows(first, 1));
            Assert.IsFalse(Shows(first, 0));
            Assert.AreEqual(0, navigator.history.Count);

            navigator.GoBack();
            Frames.Run(2);
            Assert.IsNull(navigator.currentState);
            Assert.IsTrue(Shows(first, 0));
            Assert.IsFalse(Shows(first, 1));
        }

        [Test]
        public void ReturningToTheStateBelowActsAsABackStepAndTheCurrentOneRecordsNothing()
        {
            Page(new[] { "a", "b" });
            var a = new NavState("a", 0);
            var b = new NavState("b", 0);
            navigator.RecordHistory(a);
            navigator.RecordHistory(a);
            Assert.AreEqual(0, navigator.history.Count);
            navigator.RecordHistory(b);
            Assert.AreEqual(1, navigator.history.Count);
            navigator.RecordHistory(a);
            Assert.AreEqual(0, navigator.history.Count);
            Assert.AreSame(a, navigator.currentState);
        }

        [Test]
        public void FindGroupMatchesPartsOfNamesAndTheEmptyNameFindsTheFirst()
        {
            NavPage page = Page(new[] { "main", "options", "shop" });
            Assert.AreEqual(1, page.FindGroup("opt"));
            Assert.AreEqual(1, page.selectedGroup);
            Assert.AreEqual(0, page.FindGroup(string.Empty));
            Assert.AreEqual(-1, page.FindGroup("absent"));
            Assert.AreEqual(0, page.selectedGroup);
        }

        [Test]
        public void ASwitchWaitsForTheLongestOutClipOfTheVisibleGroups()
        {
            NavPage page = Page(new[] { "left", "right", "target" }, new[] { 0.3f, 0.5f, 0f });
            navigator.ActivatePages();
            Assert.AreEqual(0.3f, page.pageGroups[0].outDuration, 1e-5f);
            page.pageGroups[0].SetGroupActive(true);
            page.pageGroups[1].SetGroupActive(true);
            navigator.ShowPage(new NavState("target", 0));
            float started = Time.time;
            Assert.IsTrue(Frames.RunUntil(() => Shows(page, 2), 100));
            Assert.That(Time.time - started, Is.GreaterThanOrEqualTo(0.5f - 1e-4f).And.LessThan(0.5f + 2 * Frames.Step));
            Assert.IsFalse(Shows(page, 0));
            Assert.IsFalse(Shows(page, 1));
        }

        [Test]
        public void TheFirstSwitchAfterActivationHidesTheInitialGroupAtOnce()
        {
            NavPage page = Page(new[] { "start", "next" }, new[] { 0.5f, 0f });
            page.initialGroup = -1;
            page.selectedGroup = 0;
            navigator.ActivatePages();
            Assert.AreEqual(0, page.initialGroup);
            Assert.IsTrue(Shows(page, 0));
            Assert.IsFalse(Shows(page, 1));
            navigator.ShowPage(new NavState("next", 0));
            Frames.Run(2);
            Assert.IsTrue(Shows(page, 1));
            Assert.IsFalse(Shows(page, 0));
        }

        [TestCase("opt", "PageNavigator: navigator page 0 shows group options")]
        [TestCase("absent", "PageNavigator: navigator page 0 shows no group")]
        public void ASwitchLogsTheGroupItShows(string name, string logged)
        {
            NavPage page = Page(new[] { "main", "options" });
            navigator.ActivatePages();
            LogProbe.LogStart();
            try
            {
                navigator.ShowPage(new NavState(name, 0));
                Frames.Run(2);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                Assert.AreEqual(logged, LogProbe.LogEntryMessage(0));
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.AreEqual(name == "opt", Shows(page, 1));
            Assert.IsFalse(Shows(page, 0));
        }

        [TestCase(new[] { "7", "x" }, "no page 7")]
        [TestCase(new[] { "two", "x" }, "two is not a number")]
        public void ABadPageIsLoggedAndChangesNothing(string[] args, string logged)
        {
            Page(new[] { "a" });
            LogProbe.LogStart();
            try
            {
                navigator.ShowPageArgs(args);
                StringAssert.Contains(logged, LogProbe.LogEntryMessage(0));
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.IsNull(navigator.currentState);
            navigator.ShowPageArgs(new[] { "0" });
            Assert.IsNull(navigator.currentState);
        }
    }
}
