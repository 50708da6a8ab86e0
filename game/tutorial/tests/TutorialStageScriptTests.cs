using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A stage's hint goes when its step ends: the next stage's hint takes the
    // bubble, a stage without one leaves none, and the last stage's hint
    // stays a few seconds, or until the player's racer finishes (or the race
    // ends without it) when that comes first.
    [TestFixture]
    public class TutorialStageScriptTests
    {
        readonly TestObjects objects = new TestObjects();
        HintPresenter presenter;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            Tutorial.Clear();
            LogProbe.LogStart();
            Tutorial.Current = new Tutorial { stage = Tutorial.StartStage };
            GameObject root = objects.Make("hints");
            root.SetActive(false);
            presenter = root.AddComponent<HintPresenter>();
            presenter.bubble = objects.Make("bubble").AddComponent<HintBubble>();
            Script(root, 60, "right");
            Script(root, 70, "left");
            Script(root, 90, "done");
            root.SetActive(true);
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            Tutorial.Clear();
            HintPresenter.hintShowing = false;
            FoundationFixture.Reset();
        }

        void Script(GameObject root, int stage, string textKey)
        {
            var script = root.AddComponent<TutorialStageScript>();
            script.stage = stage;
            script.textKey = textKey;
            presenter.stageScripts.Add(script);
        }

        string Shown()
        {
            return presenter.bubble != null ? presenter.bubble.request.textKey : "none";
        }

        void Stage(int stage)
        {
            Tutorial.SetStage(stage);
            Frames.Run(3);
        }

        static bool Logged(string text)
        {
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains(text))
                    return true;
            return false;
        }

        [Test]
        public void EachStageHintGivesWayToTheNextAndAStageWithoutOneLeavesNone()
        {
            Stage(60);
            Assert.AreEqual("right", Shown());
            Assert.IsFalse(presenter.bubble.request.continueButton, "a step's bubble goes with its stage, not at a tap");
            Stage(70);
            Assert.AreEqual("left", Shown(), "the step that ended leaves the next step's hint");
            Stage(80);
            Assert.AreEqual("none", Shown());
            Assert.IsFalse(HintPresenter.hintShowing);
        }

        [TestCase("RaceEndedFirst")]
        [TestCase("RaceEndedPlaced")]
        [TestCase(RaceSession.RaceOverEvent)]
        [TestCase("")]
        public void TheLastHintStaysItsSecondsOrUntilThePlayerFinishesOrTheRaceEnds(string finish)
        {
            Stage(90);
            Stage(Tutorial.FinalStage);
            Assert.AreEqual("done", Shown(), "the tutorial is over but the player still races to the finish");
            LoopProbe.LoopRunFrames(70, 0.05f);
            Assert.AreEqual("done", Shown(), "3.5 of its 4 seconds");
            if (finish == RacerController.RaceEndedPlaced)
                EventBus.Broadcast(finish, 2);
            else if (finish.Length > 0)
                EventBus.Broadcast(finish);
            else
                LoopProbe.LoopRunFrames(12, 0.05f);
            Frames.Run(2);
            Assert.AreEqual("none", Shown(), "gone, not left for the rest of the race");
            Assert.IsTrue(Logged(TutorialStageScript.HiddenLog + "done"));
        }
    }
}
