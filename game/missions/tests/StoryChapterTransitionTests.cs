using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The story's chapter change: its animation, a settling pause, then the
    // next chapter's view in its place, set up for the mission, which is
    // seen from then on.
    [TestFixture]
    public class StoryChapterTransitionTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<string> heard = new List<string>();
        readonly object listener = new object();
        StoryNodeView view;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            heard.Clear();
            EventBus.AddListener(StoryChapterTransition.ChapterChangedEvent, listener, p => heard.Add("changed"));
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            EventBus.Clear();
        }

        StoryChapterTransition Transition(string mission)
        {
            GameObject next = objects.Make("next");
            next.SetActive(false);
            view = next.AddComponent<StoryNodeView>();
            view.lockedObject = objects.Make("locked");
            view.nextObject = objects.Make("open");
            view.reachedObject = objects.Make("reached");
            GameObject holder = objects.Make("transition");
            holder.SetActive(false);
            StoryChapterTransition transition = holder.AddComponent<StoryChapterTransition>();
            transition.nextView = next;
            transition.missionId = mission;
            transition.player = objects.Make("player").AddComponent<SequencePlayer>();
            holder.SetActive(true);
            return transition;
        }

        [Test]
        public void TheNextChapterTakesItsPlaceAfterThePauseSetUpForItsMission()
        {
            StoryChapterTransition transition = Transition("chapter_2");
            Frames.Run((int)(StoryChapterTransition.SettleSeconds / Frames.Step) - 2);
            Assert.IsEmpty(heard);
            Assert.IsFalse(transition.nextView.activeSelf);
            Assert.IsTrue(transition.gameObject.activeSelf);
            Frames.Run(4);
            Assert.AreEqual(new[] { "changed" }, heard.ToArray());
            Assert.IsTrue(transition.nextView.activeSelf);
            Assert.IsFalse(transition.gameObject.activeSelf, "the transition leaves");
            Assert.IsTrue(view.nextObject.activeSelf, "a mission not seen before is the next one");
            Assert.IsFalse(view.reachedObject.activeSelf);
            Assert.IsTrue(StoryNodeView.IsSeen("chapter_2"));
            Assert.IsFalse(StoryNodeView.IsSeen("chapter_3"));
        }

        [Test]
        public void AMissionSeenBeforeShowsAsReachedAndIsKeptOnce()
        {
            StoryNodeView.MarkSeen("chapter_2");
            Transition("chapter_2");
            Frames.Run((int)(StoryChapterTransition.SettleSeconds / Frames.Step) + 2);
            Assert.IsTrue(view.reachedObject.activeSelf);
            Assert.IsFalse(view.nextObject.activeSelf);
            Assert.AreEqual(1, SaveManager.Data.seenDefinitionHashes.FindAll(h => h == GameUtility.HashString("chapter_2")).Count);
        }

        [Test]
        public void WithoutAMissionOrANextViewTheTransitionStillLeaves()
        {
            StoryChapterTransition transition = Transition(null);
            transition.nextView = null;
            int seen = SaveManager.Data.seenDefinitionHashes.Count;
            Frames.Run((int)(StoryChapterTransition.SettleSeconds / Frames.Step) + 2);
            Assert.AreEqual(new[] { "changed" }, heard.ToArray());
            Assert.IsFalse(transition.gameObject.activeSelf);
            Assert.AreEqual(seen, SaveManager.Data.seenDefinitionHashes.Count);
        }
    }
}
