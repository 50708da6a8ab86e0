using System.Collections;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The counter panel's change: a rise plays the animator's clip to its
    // end, anything else waits the fallback time; the refresh comes last.
    [TestFixture]
    public class AnimatedCounterPanelTests
    {
        sealed class CountingPanel : AnimatedCounterPanel
        {
            public int refreshes;
            public bool playingAtRefresh;

            public override void Refresh()
            {
                ++refreshes;
                playingAtRefresh = spriteAnimator != null && spriteAnimator.Playing;
            }
        }

        GameObject holder;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            holder = new GameObject("counter");
        }

        [TearDown]
        public void End()
        {
            OrvexEngine.Object.DestroyImmediate(holder);
            FoundationFixture.Reset();
        }

        CountingPanel MakePanel(bool withAnimator)
        {
            var panel = holder.AddComponent<CountingPanel>();
            panel.fallbackWait = 0.3f;
            if (withAnimator)
            {
                panel.spriteAnimator = holder.AddComponent<SpriteAnimator>();
                panel.spriteAnimator.clips = new[] {
                    new SpriteAnimationClip { name = "rise", frames = new[] { "a", "b" }, framesPerSecond = 10f } };
            }
            return panel;
        }

        // Frames until the routine ends.
        static int FramesToEnd(IEnumerator routine)
        {
            bool done = false;
            PersistentCoroutineHost.Get().StartCoroutine(Track(routine, () => done = true));
            int frames = 0;
            while (!done && frames < 200)
            {
                Frames.Run(1);
                ++frames;
            }
            Assert.IsTrue(done, "the change ended");
            return frames;
        }

        static IEnumerator Track(IEnumerator routine, System.Action done)
        {
            yield return PersistentCoroutineHost.Get().StartCoroutine(routine);
            done();
        }

        [Test]
        public void ARisePlaysTheClipToItsEndBeforeTheRefresh()
        {
            CountingPanel panel = MakePanel(true);
            int frames = FramesToEnd(panel.AnimateChange(5, 4, true));
            Assert.AreSame(panel.spriteAnimator.clips[0], panel.spriteAnimator.CurrentClip, "the default clip played");
            Assert.AreEqual(1, panel.refreshes);
            Assert.IsFalse(panel.playingAtRefresh, "refreshed once the clip had ended");
            Assert.GreaterOrEqual(frames, 10, "two frames at ten a second");
        }

        [TestCase(true, 4, 4, true, TestName = "EqualValuesPlayNoClipAndWaitTheFallbackTime")]
        [TestCase(true, 3, 4, false, TestName = "ADropPlaysNoClipAndWithoutRefreshShowsNothing")]
        [TestCase(false, 5, 4, true, TestName = "WithoutAnAnimatorARiseWaitsTheFallbackTime")]
        public void AnythingElseWaitsTheFallbackTime(bool withAnimator, int newValue, int oldValue, bool refresh)
        {
            CountingPanel panel = MakePanel(withAnimator);
            int frames = FramesToEnd(panel.AnimateChange(newValue, oldValue, refresh));
            if (withAnimator)
                Assert.IsNull(panel.spriteAnimator.CurrentClip, "no clip played");
            Assert.GreaterOrEqual(frames, 15, "0.3 s at 0.02 s a frame");
            Assert.AreEqual(refresh ? 1 : 0, panel.refreshes);
        }
    }
}
