using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class TutorialProgressTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            Tutorial.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Tutorial.Clear();
            FoundationFixture.Reset();
        }

        [Test]
        public void EachNewStageIsRecordedOnceAndTheResetReadsItBackWithoutRecording()
        {
            Tutorial.Current = new Tutorial { stage = Tutorial.StartStage };
            Tutorial.SetStage(60);
            Tutorial.SetStage(60);
            Tutorial.AdvanceToStage(70);
            Tutorial.AdvanceToStage(65);
            CollectionAssert.AreEqual(new[] { "60", "70" }, SaveManager.Data.tutorialStageNames);
            Tutorial.Current.stage = 90;
            Tutorial.ResetStage();
            Assert.AreEqual(70, Tutorial.Current.stage);
            CollectionAssert.AreEqual(new[] { "60", "70" }, SaveManager.Data.tutorialStageNames);
        }

        [Test]
        public void ADisabledTutorialRecordsNothing()
        {
            Tutorial.Current = new Tutorial { enabled = false, stage = Tutorial.StartStage };
            Tutorial.SetStage(Tutorial.FinalStage);
            Assert.AreEqual(0, SaveManager.Data.tutorialStageNames.Count);
            Assert.IsTrue(Tutorial.IsRunning());
        }

        [Test]
        public void TheFinishedTutorialIsSavedSoTheNextStartRunsNone()
        {
            SaveManager.Load();
            Tutorial.Current = new Tutorial { stage = Tutorial.StartStage };
            Tutorial.SetStage(Tutorial.FinalStage);
            Assert.IsFalse(Tutorial.IsRunning());

            // The next start: the save read again, the tutorial made anew.
            SaveManager.Data = new PlayerSaveData();
            Tutorial.Clear();
            SaveManager.Load();
            CollectionAssert.AreEqual(new[] { "10000" }, SaveManager.Data.tutorialStageNames);
            Tutorial started = Tutorial.Startup;
            Assert.IsTrue(Frames.RunUntil(() => started.stage != 0));
            Assert.AreEqual(Tutorial.FinalStage, started.stage);
            Assert.IsFalse(Tutorial.IsRunning());
        }

        [Test]
        public void OnAFreshSaveTheGamesTutorialIsCreatedOnceAndRunsFromItsFirstStage()
        {
            SaveManager.Load();
            Tutorial first = Tutorial.Startup;
            Assert.AreSame(first, Tutorial.Startup);
            Assert.AreSame(first, Tutorial.Current);
            Assert.IsTrue(Frames.RunUntil(() => first.stage != 0));
            Assert.AreEqual(Tutorial.StartStage, first.stage);
            Assert.IsTrue(Tutorial.IsRunning());
            Assert.AreEqual(0, SaveManager.Data.tutorialStageNames.Count, "the first stage is not a step taken");
            Assert.AreSame(first, FoundationServices.TutorialStage, "a cloud copy taken reaches the started tutorial");
            Tutorial.Clear();
            Assert.IsNull(FoundationServices.TutorialStage, "nor a tutorial that is gone");
        }

        [Test]
        public void ARaceWhileNoTutorialRunsIsNoTutorialRaceAndClearsAnEarlierOne()
        {
            Tutorial.TutorialRace = true;
            Tutorial.Active = true;
            Tutorial.AwaitedCode = Tutorial.CodeUp;
            Assert.IsFalse(Tutorial.BeginRace(null));
            Assert.IsFalse(Tutorial.TutorialRace);
            Assert.IsFalse(Tutorial.Active);
            Assert.IsTrue(Tutorial.AdmitsAction(Tutorial.CodeLeft));
            Tutorial.Current = new Tutorial { stage = Tutorial.FinalStage };
            Assert.IsFalse(Tutorial.BeginRace(null));
        }

        [Test]
        public void TheTutorialRaceGatesTheActionsUntilTheTutorialEnds()
        {
            Tutorial.Current = new Tutorial { stage = Tutorial.StartStage };
            GameObject pacer = new GameObject("Pace setter");
            var input = pacer.AddComponent<PaceSetterInput>();
            try
            {
                Assert.IsTrue(Tutorial.BeginRace(input));
                Assert.IsTrue(Tutorial.TutorialRace);
                Assert.AreSame(input, Tutorial.PaceSetter);
                Tutorial.RunStepRoutine(Tutorial.CodeRight, 60);
                Assert.IsFalse(Tutorial.AdmitsAction(Tutorial.CodeLeft));
                Assert.IsTrue(Tutorial.AdmitsAction(Tutorial.CodeRight));
                Assert.AreEqual(1, FoundationFixture.Logged(3, "Tutorial: step 40 at stage 60"));

                Tutorial.AdvanceToStage(Tutorial.FinalStage);
                Assert.IsFalse(Tutorial.TutorialRace);
                Assert.IsNull(Tutorial.PaceSetter);
                Assert.IsTrue(Tutorial.AdmitsAction(Tutorial.CodeLeft));
                Assert.AreEqual(1, FoundationFixture.Logged(3, "Tutorial: race ends at stage 10000"));
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(pacer);
            }
        }

        // Finished in its race, the tutorial asks the main menu's next show
        // (no other screen's) for the next step, once; a tutorial finished
        // outside a race, or a race stage short of the end, asks nothing.
        [TestCase(true, Tutorial.FinalStage, 1)]
        [TestCase(true, 90, 0)]
        [TestCase(false, Tutorial.FinalStage, 0)]
        public void TheTutorialFinishedInItsRaceAsksTheMenusNextShowForTheNextStep(bool inRace, int stage, int asked)
        {
            Tutorial.Current = new Tutorial { stage = Tutorial.StartStage };
            var listener = new object();
            int requests = 0;
            EventBus.AddListener(MainMenuScreen.TutorialHighlightRequestEvent, listener, p => ++requests);
            if (inRace)
                Tutorial.BeginRace(null);
            Tutorial.AdvanceToStage(stage);
            Assert.AreEqual(0, requests, "nothing asked before the menu shows");

            EventBus.Broadcast(MainMenuScreen.ScreenShownEvent, null, "Map");
            Assert.AreEqual(0, requests, "another screen's show asks nothing");
            EventBus.Broadcast(MainMenuScreen.ScreenShownEvent, null, MainMenuScreen.ScreenName);
            EventBus.Broadcast(MainMenuScreen.ScreenShownEvent, null, MainMenuScreen.ScreenName);
            Assert.AreEqual(asked, requests);
            Assert.AreEqual(asked, FoundationFixture.Logged(3, Tutorial.MenuStepLog));
            EventBus.RemoveListenersOf(listener);
        }

        [Test]
        public void TheStoppedPaceSetterLeavesTheRaceWhenTheTutorialRaceEnds()
        {
            Tutorial.Current = new Tutorial { stage = Tutorial.StartStage };
            GameObject pacer = new GameObject("Pace setter");
            var input = pacer.AddComponent<PaceSetterInput>();
            try
            {
                Tutorial.BeginRace(input);
                Assert.IsTrue(pacer.activeSelf);
                Tutorial.AdvanceToStage(Tutorial.FinalStage);
                Assert.IsFalse(pacer.activeSelf);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "Tutorial: pace setter Pace setter leaves the race"));

                // Outside a tutorial race no racer is touched.
                pacer.SetActive(true);
                Tutorial.PaceSetter = input;
                Tutorial.EndRace();
                Assert.IsTrue(pacer.activeSelf);
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(pacer);
            }
        }

        [Test]
        public void AKeyedBubbleShowsTheStringTablesTextAndAPlainOneTheKey()
        {
            GameUtility.SetPrefString("strings_en", "{\"tutorial_hint\": \"Swipe right\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            var made = new List<GameObject>();
            try
            {
                foreach (bool keyed in new[] { true, false })
                {
                    GameObject go = new GameObject("Bubble");
                    made.Add(go);
                    var bubble = go.AddComponent<HintBubble>();
                    bubble.text = keyed ? go.AddComponent<LocalizedTemplateText>() : go.AddComponent<LocalizedTextMesh>();
                    bubble.Show(new HintBubbleRequest { textKey = "tutorial_hint" });
                    Assert.AreEqual(keyed ? "Swipe right" : "tutorial_hint", bubble.text.key);
                }
            }
            finally
            {
                HintPresenter.hintShowing = false;
                foreach (GameObject go in made)
                    OrvexEngine.Object.DestroyImmediate(go);
            }
        }

        [Test]
        public void ALaneFollowersSpeedFactorScalesItsSetSpeed()
        {
            GameObject go = new GameObject("Follower");
            try
            {
                var follower = go.AddComponent<SplineFollower>();
                ISpeedFactorFollower scaled = follower;
                scaled.SpeedFactor = 1.1f;
                Assert.AreEqual(1.1f, follower.speedMultiplier, 1e-6f);
                Assert.AreEqual(1.1f, scaled.SpeedFactor, 1e-6f);
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(go);
            }
        }
    }
}
