using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class CountdownPanelTests : RaceTest
    {
        readonly TestObjects objects = new TestObjects();
        readonly object listener = new object();
        readonly List<int> ticks = new List<int>();
        readonly List<string> released = new List<string>();
        CountdownPanel panel;
        RaceSession session;
        RacerController player;
        int goes;

        [SetUp]
        public void Begin()
        {
            ticks.Clear();
            released.Clear();
            goes = 0;
            CountdownPanel.cancelRequested = false;
            session = RaceSessionTests.MakeSession();
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            EventBus.AddListener(CountdownPanel.TickEvent, listener, p => ticks.Add(p.Get<int>(0)));
            EventBus.AddListener(CountdownPanel.GoEvent, listener, p => { ++goes; released.Add("go"); });
            EventBus.AddListener(RaceSession.RaceLaunchEvent, listener, p => released.Add("race start"));
            EventBus.AddListener(RaceEvents.RaceStart, listener, p => released.Add("race-start event"));
            EventBus.AddListener(MenuScreen.TransitionEvent, listener,
                                 p => released.Add("command " + p.Get<int>(0) + " " + p.Get<object>(1)));
            EventBus.AddListener(MenuScreen.StateEvent, listener, p => released.Add("state " + p.Get<int>(1)));
            panel = objects.Make("countdown").AddComponent<CountdownPanel>();
            for (int i = 0; i < panel.digits.Length; ++i)
                panel.digits[i] = objects.Make("digit" + i);
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            CountdownPanel.cancelRequested = false;
            RaceSession.PlayerObject = null;
            ModelPresenter.pendingScreenName = null;
            RaceSession.isPausedGlobal = true;
            Time.timeScale = 1f;
        }

        // Frames of one fixed length, the first before the count starts so
        // its first step sees the same delta.
        void Count(float delta, int frames)
        {
            LoopProbe.LoopRunFrames(1, delta);
            panel.StartCoroutine(panel.RunCountdown());
            LoopProbe.LoopRunFrames(frames, delta);
        }

        [TestCase(0.1f, new[] { 3, 2, 1, 0 })]
        [TestCase(0.3f, new[] { 3, 2, 1, 0 })]
        public void EachDigitReachedIsAnnouncedOnceAndFourNever(float delta, int[] expected)
        {
            Count(delta, 80);
            CollectionAssert.AreEqual(expected, ticks);
            Assert.AreEqual(1, goes);
            Assert.IsFalse(RaceSession.isPausedGlobal, "the race is released");
        }

        // The release: the race's command, the panel's state, the go, the
        // session's start event (which starts the race), the race-start event
        // the racers and track objects answer, and the player's start effect
        // for the session's seconds.
        [Test]
        public void TheReleaseStartsTheRaceAndThePlayersStartEffect()
        {
            session.startEffectSeconds = 3f;
            Count(0.1f, 45);
            CollectionAssert.AreEqual(new[] { "command 1 race", "state 0", "go", "race start", "race-start event" }, released);
            Assert.IsTrue(session.raceBegun, "the session's race started");
            Assert.AreEqual(0, panel.appliedState);
            Assert.Greater(player.invulnerability[RaceSession.StartEffectKind].remaining, 2f);
            Assert.IsTrue(player.IsProtected());
        }

        // A session that does not release the race (the quit cleared its
        // flag) hands the menu back to the model presenter: no go, no start.
        [Test]
        public void WithoutTheReleaseFlagTheMenuGoesBackToThePresenter()
        {
            session.countdownReleasesRace = false;
            ModelPresenter.pendingScreenName = "garage";
            Count(0.1f, 60);
            CollectionAssert.AreEqual(new[] { 3, 2, 1, 0 }, ticks);
            CollectionAssert.AreEqual(new[] { "command 1 garage" }, released);
            Assert.AreEqual(0f, player.invulnerability[RaceSession.StartEffectKind].remaining);
            Assert.IsFalse(RaceSession.isPausedGlobal, "the hold is cleared all the same");
        }

        [Test]
        public void FramesLongerThanASecondSkipDigits()
        {
            // The clock clamps a frame, so time runs five times faster instead.
            Time.timeScale = 5f;
            Count(0.5f, 20);
            Assert.IsTrue(Time.deltaTime > 1f, "the frames were long");
            Assert.Less(ticks.Count, 4);
            Assert.Greater(ticks.Count, 0);
            for (int i = 0; i < ticks.Count; ++i)
            {
                Assert.IsTrue(ticks[i] >= 0 && ticks[i] <= 3, "digit " + ticks[i]);
                if (i > 0)
                    Assert.Less(ticks[i], ticks[i - 1]);
            }
            Assert.AreEqual(1, goes);
        }

        [Test]
        public void TheLastDigitReachedIsTheOneShown()
        {
            Count(0.1f, 15);
            CollectionAssert.AreEqual(new[] { 3, 2 }, ticks);
            Assert.IsTrue(panel.digits[2].activeSelf);
            Assert.IsFalse(panel.digits[3].activeSelf || panel.digits[1].activeSelf || panel.digits[0].activeSelf);
        }

        [Test]
        public void ACancelDuringTheCountStopsTheDigitsAndTheRelease()
        {
            Count(0.1f, 5);
            CountdownPanel.OnCancel();
            LoopProbe.LoopRunFrames(60, 0.1f);
            CollectionAssert.AreEqual(new[] { 3 }, ticks);
            Assert.AreEqual(0, goes);
            Assert.IsFalse(CountdownPanel.cancelRequested, "honoured once, then clear");
            Assert.IsTrue(RaceSession.isPausedGlobal);
        }

        [Test]
        public void ACancelInTheLastPauseStillStopsTheRelease()
        {
            // Four whole seconds pass in 40 frames; the 0.2 s pause follows.
            Count(0.1f, 41);
            CollectionAssert.AreEqual(new[] { 3, 2, 1, 0 }, ticks);
            CountdownPanel.OnCancel();
            LoopProbe.LoopRunFrames(20, 0.1f);
            Assert.AreEqual(0, goes);
            Assert.IsFalse(CountdownPanel.cancelRequested);
        }

        // A pause during the count (its last pause too) stops it with its
        // digits gone and nothing released; the pause's resume then gives the
        // race the same go the count would have, once. After the go, or
        // without a count, there is nothing to hold.
        [TestCase(5)]
        [TestCase(41)]
        public void APauseHoldsTheCountUntilItsResumeGivesTheGo(int framesBeforeThePause)
        {
            Assert.IsFalse(CountdownPanel.HoldForPause(), "no count yet");
            Count(0.1f, framesBeforeThePause);
            Assert.IsTrue(CountdownPanel.AwaitingGo);
            Assert.IsTrue(CountdownPanel.HoldForPause());
            foreach (GameObject digit in panel.digits)
                Assert.IsFalse(digit.activeSelf, "the held count shows no digit");
            LoopProbe.LoopRunFrames(80, 0.1f);
            Assert.AreEqual(0, goes, "held");
            Assert.IsTrue(RaceSession.isPausedGlobal);
            Assert.IsFalse(CountdownPanel.AwaitingGo);

            Assert.IsTrue(CountdownPanel.GoAfterPause());
            LoopProbe.LoopRunFrames(5, 0.1f);
            CollectionAssert.AreEqual(new[] { "command 1 race", "state 0", "go", "race start", "race-start event" }, released);
            Assert.IsFalse(RaceSession.isPausedGlobal, "the race is released");
            Assert.IsFalse(CountdownPanel.GoAfterPause(), "one go");
            Assert.IsFalse(CountdownPanel.HoldForPause(), "nothing to hold after the go");
        }
    }
}
