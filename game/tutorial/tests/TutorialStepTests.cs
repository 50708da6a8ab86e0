using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A step's hint stays until the player performs the step; the stage
    // table comes from the stored configuration text.
    [TestFixture]
    public class TutorialStepTests
    {
        List<string> events;
        int reachedWhenHidden;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            Tutorial.Clear();
            events = new List<string>();
            reachedWhenHidden = -1;
            foreach (string name in new[] { Tutorial.StepShownEvent, Tutorial.HintChangedEvent, Tutorial.HintHiddenEvent,
                                            Tutorial.HintClosedEvent, Tutorial.FeedbackStartedEvent,
                                            Tutorial.FeedbackRequestedEvent })
            {
                string heard = name;
                EventBus.AddListener(name, this, p => events.Add(heard + (p.Count > 0 ? "(" + Describe(p.Get<object>(0)) + ")" : "")));
            }
            EventBus.AddListener(Tutorial.HintHiddenEvent, this, p => reachedWhenHidden = Tutorial.ReachedStep);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Tutorial.Clear();
            Tutorial.Stages = new Dictionary<int, TutorialStageData>();
            GameUtility.Instance.SetLoadResponse(false, false, null);
            FoundationFixture.Reset();
        }

        static string Describe(object value)
        {
            var record = value as TutorialStepRecord;
            return record != null ? "step " + record.step : value.ToString();
        }

        [TestCase(10, 10, true, 10)]
        [TestCase(10, 20, false, -1)]
        [TestCase(10, 100, true, 10)]
        [TestCase(50, 20, true, 50)]
        [TestCase(50, 40, true, 50)]
        [TestCase(50, 30, false, -1)]
        [TestCase(50, 100, true, 50)]
        public void AStepEndsWhenItsActionOrASpecialValueIsReported(int step, int reported, bool ends, int recorded)
        {
            IEnumerator routine = Tutorial.RunStep(step, "arg");
            Assert.IsTrue(routine.MoveNext());
            Assert.IsInstanceOf<WaitForEndOfFrame>(routine.Current);
            Assert.AreEqual(step, Tutorial.ShownStep);
            Assert.IsTrue(routine.MoveNext(), "nothing reported yet");
            Tutorial.ReachedStep = reported;
            Assert.AreEqual(!ends, routine.MoveNext());
            Assert.AreEqual(recorded, reachedWhenHidden, "the accepted value is recorded as the step");
            Assert.AreEqual(ends ? 0 : step, Tutorial.ShownStep);
            Assert.AreEqual(ends ? 0 : reported, Tutorial.ReachedStep);
        }

        // The player's inputs and the track's step points complete the shown step.
        [TestCase(50, RaceEvents.InputLeft, 0, true)]
        [TestCase(50, RaceEvents.InputRight, 0, true)]
        [TestCase(50, RaceEvents.InputUp, 0, false)]
        [TestCase(10, RaceEvents.InputUp, 0, true)]
        [TestCase(30, RaceEvents.InputDown, 0, true)]
        [TestCase(30, Tutorial.StepReachedEvent, 100, true)]
        [TestCase(30, Tutorial.StepReachedEvent, 60, false)]
        public void AStartedTutorialHearsWhatThePlayerDoes(int step, string heard, int argument, bool ends)
        {
            Tutorial.Current = new Tutorial();
            Tutorial.Current.Start();
            IEnumerator routine = Tutorial.RunStep(step, null);
            Assert.IsTrue(routine.MoveNext());
            if (heard == Tutorial.StepReachedEvent)
                EventBus.Broadcast(heard, argument);
            else
                EventBus.Broadcast(heard);
            Assert.AreEqual(!ends, routine.MoveNext());
            Assert.AreEqual(ends ? step : -1, reachedWhenHidden);
        }

        [Test]
        public void AClearedTutorialNoLongerHearsInputs()
        {
            Tutorial.Current = new Tutorial();
            Tutorial.Current.Start();
            Tutorial.Clear();
            EventBus.Broadcast(RaceEvents.InputLeft);
            EventBus.Broadcast(Tutorial.StepReachedEvent, 100);
            Assert.AreEqual(0, Tutorial.ReachedStep);
        }

        [Test]
        public void StepZeroDoesNothingAndAnAnnouncementShowsAndHidesAtOnce()
        {
            Assert.IsFalse(Tutorial.RunStep(0, null).MoveNext());
            CollectionAssert.IsEmpty(events);

            Assert.IsFalse(Tutorial.RunStep(Tutorial.AnnouncementStep, "x").MoveNext());
            CollectionAssert.AreEqual(new[] { "TutorialStepShown(step 80)", "TutorialHintChanged", "TutorialHintHidden",
                                              "TutorialHintClosed" }, events);
            Assert.AreEqual(0, Tutorial.ShownStep);
        }

        [TestCase(60, true, true)]
        [TestCase(70, true, false)]
        [TestCase(30, false, false)]
        public void HoldingStepsSetTheControlFlags(int step, bool first, bool second)
        {
            Tutorial.ReachedStep = 5;
            Tutorial.SetStepShown(true, step, null);
            Assert.AreEqual(first, Tutorial.HoldFirst);
            Assert.AreEqual(second, Tutorial.HoldSecond);
            Assert.AreEqual(step, Tutorial.ShownStep);
            Assert.AreEqual(0, Tutorial.ReachedStep);
        }

        [Test]
        public void FeedbackFlashesTheHintForOneSecond()
        {
            float start = Time.time;
            Assert.IsTrue(FoundationFixture.RunToEnd(Tutorial.PlayFeedback()));
            Assert.GreaterOrEqual(Time.time - start, 1.0f - 0.001f);
            CollectionAssert.AreEqual(new[] { "TutorialFeedbackStarted", "TutorialHintChanged(-180)", "TutorialHintChanged",
                                              "TutorialHintClosed", "TutorialHintHidden" }, events);
        }

        // The request is heard with the race's mode before the flash, which
        // plays to its end on its own.
        [Test]
        public void ShowingTheFeedbackAnnouncesItThenFlashesTheHint()
        {
            int mode = RaceSession.raceMode;
            RaceSession.raceMode = 8;
            try
            {
                Assert.IsNotNull(Tutorial.ShowFeedback());
                Assert.IsTrue(Frames.RunUntil(() => events.Contains("TutorialHintHidden"), 200));
            }
            finally
            {
                RaceSession.raceMode = mode;
            }
            CollectionAssert.AreEqual(new[] { "TutorialFeedbackRequested(8)", "TutorialFeedbackStarted", "TutorialHintChanged(-180)",
                                              "TutorialHintChanged", "TutorialHintClosed", "TutorialHintHidden" }, events);
        }

        [TestCase(new string[0], 50)]
        [TestCase(new[] { "60", "70" }, 70)]
        [TestCase(new[] { "60", "not a stage" }, 60)]
        public void ResettingTakesTheLastStageTheSaveRecords(string[] recorded, int expected)
        {
            Tutorial.Current = new Tutorial { stage = 90 };
            SaveManager.Data.tutorialStageNames.AddRange(recorded);
            Tutorial.ResetStage();
            Assert.AreEqual(expected, Tutorial.Current.stage);
        }

        static LoadResponse LoadConfig(string text)
        {
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            GameUtility.SetPrefString(Tutorial.ConfigTextName, text);
            var tutorial = new Tutorial();
            Assert.IsFalse(tutorial.LoadRoutine().MoveNext(), "reads in one step");
            return tutorial.GetLoadResponse();
        }

        [Test]
        public void TheConfigurationFillsTheStageTableAndSkipsUnknownStages()
        {
            LoadResponse result = LoadConfig(
                "{\"version\":\"7\",\"stages\":[{\"stage\":\"60\",\"hint\":\"h60\",\"target\":\"Lane\"}," +
                "{\"stage\":\"bogus\",\"hint\":\"x\"},{\"hint\":\"y\"},{\"stage\":\"70\",\"hint\":\"h70\"}]}");
            Assert.IsTrue(result.done && result.succeeded);
            Assert.AreEqual("7", Tutorial.ConfigVersion);
            CollectionAssert.AreEquivalent(new[] { 60, 70 }, Tutorial.Stages.Keys);
            Assert.AreEqual("h60", Tutorial.Stages[60].hintKey);
            Assert.AreEqual("Lane", Tutorial.Stages[60].targetName);
        }

        [Test]
        public void AnEmptyConfigurationStillFinishesAndABrokenOneFails()
        {
            LoadResponse empty = LoadConfig("");
            Assert.IsTrue(empty.done && empty.succeeded);
            CollectionAssert.IsEmpty(Tutorial.Stages);

            LoadResponse broken = LoadConfig("{not json");
            Assert.IsTrue(broken.done);
            Assert.IsFalse(broken.succeeded);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "does not parse"));
        }

        [Test]
        public void WithoutTheRemoteTextsNoStatusIsSet()
        {
            GameUtility.Instance.SetLoadResponse(false, false, null);
            var tutorial = new Tutorial();
            Assert.IsFalse(tutorial.LoadRoutine().MoveNext());
            Assert.IsFalse(tutorial.GetLoadResponse().done);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "remote texts are not loaded"));
        }
    }
}
