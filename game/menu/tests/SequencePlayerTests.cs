using System.Threading;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class SequencePlayerTests
    {
        GameObject go;
        SequencePlayer player;

        [SetUp]
        public void Begin()
        {
            // The delays count the smoothed frame time: frames of another
            // length an earlier test ran settle first.
            for (int i = 0; i < 500 && Mathf.Abs(Time.smoothDeltaTime - Frames.Step) > 1e-6f; ++i)
                Frames.Run(1);
            go = new GameObject("animated");
            player = go.AddComponent<SequencePlayer>();
        }

        [TearDown]
        public void End()
        {
            Time.timeScale = 1f;
            if (go != null)
                Object.Destroy(go);
            Frames.Run(1);
        }

        // A clip moving x from `from` to `to` over its duration.
        SequenceClip AddMove(string name, float from, float to, float duration = 0.2f)
        {
            var clip = new SequenceClip(name);
            clip.duration = duration;
            SequenceChannel position = clip.channels[SequenceClip.PositionChannel];
            position.enabled = true;
            position.keys.Add(new Vector4(from, 0f, 0f, 0f));
            position.keys.Add(new Vector4(to, 0f, 0f, 0f));
            player.clips.Add(clip);
            return clip;
        }

        float X
        {
            get { return go.transform.localPosition.x; }
        }

        [Test]
        public void AShareNameOfTwoClipsPlaysTheFirst()
        {
            AddMove("go", 0f, 3f);
            AddMove("go", 0f, 7f);
            player.Awake();
            Assert.IsNotNull(player.PlayByName("go", false));
            Assert.IsTrue(Frames.RunUntil(() => !player.IsPlaying()));
            Assert.AreEqual(3f, X, 1e-5f);
            Assert.IsNull(player.PlayByName("absent", true));
        }

        [Test]
        public void PlayingAgainIsIgnoredUnlessRestarted()
        {
            AddMove("slow", 0f, 10f, 1f);
            AddMove("other", 20f, 30f, 0.2f);
            player.holdIndex = true;
            player.Awake();
            player.PlayByName("slow", false);
            Frames.Run(5);
            player.PlayByName("other", false);
            Frames.Run(3);
            Assert.AreSame(player.clips[0], player.current);
            Assert.That(X, Is.LessThan(10f));

            player.PlayByName("other", true);
            Assert.IsTrue(Frames.RunUntil(() => !player.IsPlaying()));
            Assert.AreSame(player.clips[1], player.current);
            Assert.AreEqual(30f, X, 1e-5f);
        }

        [Test]
        public void AClipAskedForWhileAnotherPlaysLeavesTheIndexAlone()
        {
            AddMove("long", 0f, 1f, 1f);
            AddMove("b", 0f, 2f);
            AddMove("c", 0f, 3f);
            player.holdIndex = true;
            player.Awake();
            player.PlayIndex(0, false);
            Frames.Run(2);
            Assert.IsNull(player.PlayIndex(2, false), "ends within its first step");
            Assert.AreEqual(0, player.CurrentIndex);
            Assert.AreSame(player.clips[0], player.current);
        }

        [TestCase(0f)]
        [TestCase(0.1f)]
        public void AZeroDurationClipAppliesItsEndRightAfterItsDelay(float delay)
        {
            AddMove("snap", 4f, 9f, 0f).delay = delay;
            player.Awake();
            player.PlayByName("snap", false);
            if (delay > 0f)
            {
                Assert.AreEqual(0f, X, "nothing moves during the delay");
                Assert.IsTrue(player.IsPlaying());
                Assert.IsTrue(Frames.RunUntil(() => !player.IsPlaying()));
            }
            Assert.IsFalse(player.IsPlaying());
            Assert.AreEqual(9f, X);
        }

        [Test]
        public void ADelayedClipStartsAfterItsDelayAndEndsExactlyAtItsEnd()
        {
            AddMove("late", 5f, 6f, 0.5f).delay = 0.2f;
            player.Awake();
            player.PlayByName("late", false);
            float waited = 0f;
            while (X == 0f && waited < 2f)
            {
                Frames.Run(1);
                waited += Frames.Step;
            }
            Assert.That(waited, Is.GreaterThanOrEqualTo(0.2f - 1e-4f));
            Assert.AreEqual(5f, X, 1e-5f);
            Assert.IsTrue(Frames.RunUntil(() => !player.IsPlaying()));
            Assert.AreEqual(6f, X);
        }

        [Test]
        public void TheIndexWrapsAfterTheLastClipUnlessHeld()
        {
            AddMove("a", 0f, 1f, 0.05f);
            AddMove("b", 0f, 2f, 0.05f);
            player.Awake();
            player.PlayIndex(1, false);
            Assert.IsTrue(Frames.RunUntil(() => !player.IsPlaying()));
            Assert.AreEqual(0, player.CurrentIndex);

            player.holdIndex = true;
            player.PlayIndex(1, false);
            Assert.IsTrue(Frames.RunUntil(() => !player.IsPlaying()));
            Assert.AreEqual(1, player.CurrentIndex);

            player.CurrentIndex = 5;
            Assert.AreEqual(0, player.CurrentIndex);
        }

        [Test]
        public void ChainedClipsPlayOneAfterAnother()
        {
            AddMove("a", 0f, 1f, 0.05f);
            AddMove("b", 0f, 2f, 0.05f);
            player.chainClips = true;
            player.Awake();
            player.PlayCurrent(false);
            // Only the second clip goes beyond 1; the chain then wraps to the first.
            Assert.IsTrue(Frames.RunUntil(() => X > 1f, 50));
            Assert.IsTrue(Frames.RunUntil(() => X < 0.5f && player.CurrentIndex == 0, 50));
            Assert.IsTrue(player.IsPlaying());
        }

        [Test]
        public void RealtimeClipsAdvanceWhileTimeStandsStill()
        {
            go.AddComponent<RealtimeDelta>();
            AddMove("paused", 0f, 1f, 0.1f);
            player.useRealtime = true;
            player.Awake();
            Frames.Run(1);
            Time.timeScale = 0f;
            player.PlayByName("paused", false);
            for (int i = 0; i < 100 && player.IsPlaying(); ++i)
            {
                Thread.Sleep(10);
                Frames.Run(1);
            }
            Assert.IsFalse(player.IsPlaying());
            Assert.AreEqual(1f, X);
        }

        [Test]
        public void AlphaOnlyKeepsEachTargetsOwnColour()
        {
            ToolkitSprite sprite = go.AddComponent<ToolkitSprite>();
            sprite.Color = Color.red;
            var clip = new SequenceClip("fade");
            clip.alphaOnly = true;
            clip.channels[SequenceClip.ColourChannel].enabled = true;
            clip.channels[SequenceClip.ColourChannel].keys.Add(new Vector4(0f, 0f, 1f, 0.5f));
            player.clips.Add(clip);
            player.Awake();
            player.ApplyByName("fade", 0.3f);
            Assert.AreEqual(new Color(1f, 0f, 0f, 0.5f), sprite.Color);

            clip.alphaOnly = false;
            player.ApplyByName("fade", 0.3f);
            Assert.AreEqual(new Color(0f, 0f, 1f, 0.5f), sprite.Color);
            Assert.AreEqual(new Color(0f, 0f, 1f, 0.5f), player.GetInitialColour());
        }

        [Test]
        public void ColourChildrenReachesTheDirectChildren()
        {
            var child = new GameObject("child");
            child.transform.parent = go.transform;
            ToolkitSprite childSprite = child.AddComponent<ToolkitSprite>();
            var clip = new SequenceClip("tint");
            clip.colourChildren = true;
            clip.channels[SequenceClip.ColourChannel].keys.Add(new Vector4(0f, 1f, 0f, 1f));
            player.clips.Add(clip);
            player.Awake();
            player.ApplyByName("tint", 0f);
            Assert.AreEqual(Color.green, childSprite.Color);
        }

        [TestCase(SequencePlayer.PressClipName)]
        [TestCase(SequencePlayer.ReleaseClipName)]
        public void DisablingHalfWayLeavesAButtonAtItsBaseScale(string clipName)
        {
            go.transform.localScale = new Vector3(2f, 2f, 2f);
            player.addPressReleaseClips = true;
            player.Awake();
            player.Awake();
            Assert.AreEqual(2, player.clips.Count);
            player.PlayByName(clipName, false);
            Frames.Run(2);
            Assert.AreNotEqual(2f, go.transform.localScale.x);
            player.enabled = false;
            Assert.IsFalse(player.IsPlaying());
            Assert.AreEqual(new Vector3(2f, 2f, 2f), go.transform.localScale);
            Assert.IsNull(player.PlayByName(clipName, true));
        }

        [Test]
        public void AGroupFinishesWhenAllItsPlayersHave()
        {
            AddMove("go", 0f, 1f, 0.1f);
            player.Awake();
            var other = new GameObject("other");
            other.transform.parent = go.transform;
            SequencePlayer second = other.AddComponent<SequencePlayer>();
            var slow = new SequenceClip("go");
            slow.duration = 0.3f;
            slow.channels[SequenceClip.ScaleChannel].enabled = true;
            slow.channels[SequenceClip.ScaleChannel].keys.Add(new Vector4(1f, 1f, 1f, 0f));
            second.clips.Add(slow);
            second.Awake();
            SequencePlayerGroup group = go.AddComponent<SequencePlayerGroup>();
            group.players.Add(player);
            group.players.Add(second);
            bool finished = false;
            group.StartCoroutine(Wait(group.PlayAll("go"), () => finished = true));
            Frames.Run(8);
            Assert.IsFalse(player.IsPlaying());
            Assert.IsTrue(second.IsPlaying());
            Assert.IsFalse(finished);
            Assert.IsTrue(Frames.RunUntil(() => finished, 60));
            Assert.IsFalse(second.IsPlaying());
        }

        static System.Collections.IEnumerator Wait(Coroutine routine, System.Action then)
        {
            yield return routine;
            then();
        }
    }
}
