using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // In the tutorial race a step that waits for the player holds the race
    // where it is until the player performs it: nothing rides on to the next
    // step's trigger meanwhile.
    [TestFixture]
    public class TutorialRaceHoldTests : RaceTest
    {
        TestLaneFollower player;
        TestLaneFollower pacer;

        [SetUp]
        public void Begin()
        {
            Tutorial.Current = new Tutorial { stage = Tutorial.StartStage };
            Tutorial.Current.Start();
            // The racers' own speed steps are the race session's; here only
            // their followers ride.
            GameObject racer = RaceFixture.Make("Player");
            racer.tag = RacerTags.PlayerTag;
            RaceSession.PlayerObject = racer;
            player = racer.AddComponent<TestLaneFollower>();
            player.ResetSpeed(40f);
            GameObject pace = RaceFixture.Make("Pace setter");
            pacer = pace.AddComponent<TestLaneFollower>();
            pacer.ResetSpeed(44f);
            Assert.IsTrue(Tutorial.BeginRace(pace.AddComponent<PaceSetterInput>()));
        }

        [TearDown]
        public void End()
        {
            Tutorial.Clear();
            RaceSession.PlayerObject = null;
        }

        void AssertHeld(string when)
        {
            Assert.IsTrue(Tutorial.RaceHeld, when);
            Assert.AreEqual(0f, Tutorial.GetTutorialFloat(), when + ": the race's speed value");
            Assert.AreEqual(0f, player.CurrentSpeed, when + ": the player's racer stands");
            Assert.IsFalse(player.Stopped, when + ": the player's racer keeps its lane, to change lanes");
            Assert.IsTrue(pacer.Stopped, when + ": the pace setter stands");
        }

        void AssertRidingOn(string when)
        {
            Assert.IsFalse(Tutorial.RaceHeld, when);
            Assert.AreEqual(Tutorial.DefaultFloat, Tutorial.GetTutorialFloat(), when + ": the race's speed value");
            Assert.AreEqual(40f, player.CurrentSpeed, when + ": the player's racer at its speed again");
            Assert.IsFalse(pacer.Stopped, when + ": the pace setter follows its lane again");
            Assert.AreEqual(44f, pacer.CurrentSpeed, when + ": the pace setter at its speed again");
        }

        // A racer of its own, with its two animators, on the test's object.
        static RacerController Animated(GameObject racer)
        {
            racer.AddComponent<RacerLoadout>();
            RacerController controller = racer.AddComponent<RacerController>();
            controller.riderAnimator = RaceFixture.Make(racer.name + " rider").AddComponent<Animator>();
            controller.mountAnimator = RaceFixture.Make(racer.name + " mount").AddComponent<Animator>();
            return controller;
        }

        static void AssertAnimators(bool on, RacerController racer, string when)
        {
            Assert.AreEqual(on, racer.riderAnimator.enabled, when + ": " + racer.name + "'s rider");
            Assert.AreEqual(on, racer.mountAnimator.enabled, when + ": " + racer.name + "'s mount");
        }

        [TestCase(Tutorial.CodeRight, RaceEvents.InputRight)]
        [TestCase(Tutorial.CodeLeft, RaceEvents.InputLeft)]
        [TestCase(Tutorial.CodeUp, RaceEvents.InputUp)]
        public void AStepHoldsTheRaceUntilThePlayerPerformsIt(int code, string action)
        {
            IEnumerator step = Tutorial.RunStep(code, 60);
            Assert.IsTrue(step.MoveNext());
            AssertHeld("shown");
            for (int frame = 0; frame < 600; ++frame)
                Assert.IsTrue(step.MoveNext(), "frame " + frame + " without the action");
            AssertHeld("ten seconds without the action");

            EventBus.Broadcast(action);
            Assert.IsFalse(step.MoveNext(), "the action ends the step");
            AssertRidingOn("performed");
            Assert.AreEqual(0, Tutorial.ShownStep);
            Assert.AreEqual(1, FoundationFixture.Logged(3, Tutorial.RaceHeldLog + code));
            Assert.AreEqual(1, FoundationFixture.Logged(3, Tutorial.RaceReleasedLog));
        }

        // Standing racers do not gallop on the spot: their animators rest
        // while the race is held and play again as it rides on.
        [Test]
        public void TheHeldRacersAnimatorsRestUntilTheRaceRidesOn()
        {
            RacerController own = Animated(player.gameObject);
            RacerController pace = Animated(pacer.gameObject);
            IEnumerator step = Tutorial.RunStep(Tutorial.CodeRight, 60);
            Assert.IsTrue(step.MoveNext());
            AssertAnimators(false, own, "held");
            AssertAnimators(false, pace, "held");
            Assert.IsTrue(step.MoveNext());
            AssertAnimators(false, pace, "still held");
            EventBus.Broadcast(RaceEvents.InputRight);
            Assert.IsFalse(step.MoveNext());
            AssertAnimators(true, own, "riding on");
            AssertAnimators(true, pace, "riding on");
        }

        // A pace setter held in the middle of its jump lands first (it would
        // hang in the air until the player acts); it stands from there, and
        // rides on at the speed it landed with.
        [Test]
        public void APaceSetterInTheAirWhenTheRaceIsHeldLandsBeforeItStands()
        {
            RacerController pace = Animated(pacer.gameObject);
            pace.airborne = true;
            IEnumerator step = Tutorial.RunStep(Tutorial.CodeUp, 80);
            Assert.IsTrue(step.MoveNext());
            Assert.IsTrue(Tutorial.RaceHeld);
            Assert.AreEqual(0f, player.CurrentSpeed, "the player's racer stands");
            Assert.IsFalse(pacer.Stopped, "in the air the pace setter rides on");
            AssertAnimators(true, pace, "in the air");
            Assert.IsTrue(step.MoveNext());
            Assert.IsFalse(pacer.Stopped, "still in the air");

            pace.airborne = false;
            pacer.ResetSpeed(30f);
            Assert.IsTrue(step.MoveNext());
            Assert.IsTrue(pacer.Stopped, "landed, it stands");
            AssertAnimators(false, pace, "landed");

            EventBus.Broadcast(RaceEvents.InputUp);
            Assert.IsFalse(step.MoveNext());
            Assert.IsFalse(pacer.Stopped);
            Assert.AreEqual(30f, pacer.CurrentSpeed, "at the speed it landed with");
            AssertAnimators(true, pace, "riding on");
        }

        // A power-up picked up before a step is not used up while the
        // player reads the step's hint: its time and its HUD bar stand while
        // the race is held and run on once the step is performed.
        [TestCase(RacerController.MagnetDefinitionStat, 1)]
        [TestCase(RacerController.TimedADefinitionStat, 3)]
        public void APowerUpsTimeStandsWhileTheRaceIsHeld(int stat, int pickup)
        {
            float[] bonus = new float[20];
            bonus[stat] = 1f;
            DefinitionRecord.Instance.Initialise(new float[20], bonus);
            RacerController own = Animated(player.gameObject);
            var magnet = RaceFixture.Make("magnet").AddComponent<MagnetEffect>();
            magnet.owner = player.gameObject;
            own.magnetEffect = magnet;
            GameObject slotObject = RaceFixture.Make("timer slot");
            PowerUpTimerSlot.activeSlots.Clear();
            var slot = slotObject.AddComponent<PowerUpTimerSlot>();
            slot.slotRoot = RaceFixture.Make("timer slot root");
            RaceSession.isPausedGlobal = false;
            Frames.Run(1);
            var log = new EventLog(MagnetEffect.MagnetEnded, RacerEvents.TimedEffectStopped);
            own.GrantPickup(RacerController.PickupNames[pickup]);
            Frames.Run(5);
            System.Func<float> left = () => stat == RacerController.MagnetDefinitionStat ? magnet.remaining : own.timedPowerupLeft;
            float before = left();
            float barBefore = slot.remaining;
            Assert.Less(before, 1f, "the time runs before the step");
            Assert.IsTrue(slot.slotRoot.activeSelf, "the HUD shows the power-up");

            IEnumerator step = Tutorial.RunStep(Tutorial.CodeRight, 60);
            Assert.IsTrue(step.MoveNext());
            for (int frame = 0; frame < 100; ++frame)
            {
                Frames.Run(1);
                Assert.IsTrue(step.MoveNext());
            }
            Assert.IsTrue(Tutorial.RaceHeld, "two seconds without the action");
            Assert.AreEqual(before, left(), 1e-5f, "the power-up's time stands");
            Assert.AreEqual(barBefore, slot.remaining, 1e-5f, "its bar stands");
            Assert.AreEqual(0, log.entries.Count, "the power-up is still on");

            EventBus.Broadcast(RaceEvents.InputRight);
            Assert.IsFalse(step.MoveNext());
            Assert.IsTrue(Frames.RunUntil(() => log.entries.Count > 0, 100), "the power-up runs out after the step");
            Assert.AreEqual(0f, slot.remaining, Frames.Step + 1e-5f, "its bar ran down with it");
            RaceSession.isPausedGlobal = true;
        }

        [Test]
        public void AnotherActionIsRefusedAndTheRaceStaysHeld()
        {
            IEnumerator step = Tutorial.RunStep(Tutorial.CodeRight, 60);
            Assert.IsTrue(step.MoveNext());
            Tutorial.AwaitedCode = Tutorial.CodeRight;
            Assert.IsFalse(Tutorial.AdmitsAction(Tutorial.CodeLeft));
            EventBus.Broadcast(RaceEvents.InputLeft);
            Assert.IsTrue(step.MoveNext());
            AssertHeld("after the wrong action");
        }

        [Test]
        public void AnAnnouncementAndAStepOutsideTheTutorialRaceHoldNothing()
        {
            Assert.IsFalse(Tutorial.RunStep(Tutorial.AnnouncementStep, 90).MoveNext());
            AssertRidingOn("an announcement");

            Tutorial.EndRace();
            IEnumerator step = Tutorial.RunStep(Tutorial.CodeRight, 60);
            Assert.IsTrue(step.MoveNext());
            Assert.IsFalse(Tutorial.RaceHeld, "no tutorial race");
            Assert.AreEqual(40f, player.CurrentSpeed);
        }

        [Test]
        public void TheTutorialRacesEndLetsGoOfAWaitingStep()
        {
            IEnumerator step = Tutorial.RunStep(Tutorial.CodeUp, 80);
            Assert.IsTrue(step.MoveNext());
            AssertHeld("shown");
            Tutorial.EndRace();
            Assert.IsFalse(Tutorial.RaceHeld);
            Assert.AreEqual(Tutorial.DefaultFloat, Tutorial.GetTutorialFloat());
            Assert.AreEqual(40f, player.CurrentSpeed);
            Assert.IsFalse(step.MoveNext(), "the step ends with the race");
            Assert.AreEqual(0, Tutorial.ShownStep);
        }

        [Test]
        public void ARaceLeftWithAStepWaitingLetsGo()
        {
            IEnumerator step = Tutorial.RunStep(Tutorial.CodeUp, 80);
            Assert.IsTrue(step.MoveNext());
            RaceSession.PlayerObject = null;
            Assert.IsFalse(step.MoveNext());
            Assert.IsFalse(Tutorial.RaceHeld);
            Assert.AreEqual(Tutorial.DefaultFloat, Tutorial.GetTutorialFloat());
            Assert.IsFalse(pacer.Stopped);
        }

        // The trigger starts the step's routine itself; a hit that restarts
        // the shown step starts no second one.
        [Test]
        public void TheStepRoutineStartsOnceAtItsTrigger()
        {
            Tutorial.RunStepRoutine(Tutorial.CodeUp, 80);
            Frames.Run(1);
            Assert.AreEqual(Tutorial.CodeUp, Tutorial.ShownStep);
            AssertHeld("started by the trigger");
            Tutorial.RestartStep();
            Frames.Run(1);
            EventBus.Broadcast(RaceEvents.InputUp);
            Frames.Run(1);
            AssertRidingOn("performed once");
            Assert.AreEqual(1, FoundationFixture.Logged(3, Tutorial.RaceHeldLog));
            Assert.AreEqual(0, Tutorial.ShownStep);
        }
    }
}
