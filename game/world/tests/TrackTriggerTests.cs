using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A follower with a speed factor, placed where its object stands.
    public class ScaledFollower : MonoBehaviour, ILaneFollower, ISpeedFactorFollower
    {
        public float factor = 1f;
        public float SpeedFactor { get { return factor; } set { factor = value; } }
        public bool Ready { get { return true; } }
        public bool Stopped { get; set; }
        public bool OnTrack { get { return true; } }
        public int LaneIndex { get { return 1; } }
        public object CurrentSegment { get { return null; } }
        public Transform FollowerTransform { get { return transform; } }
        public float SetSpeedValue { get { return 0f; } }
        public bool CanChangeLane(bool toLeft) { return false; }
        public bool ChangeLane(bool toLeft) { return false; }
        public float speed;
        public void SetSpeed(float value, bool locked) { speed = value; }
        public void SetSpeedBounds(float minimum, float maximum) { }
        public void Move(Vector3 offset, Vector3 secondOffset, Action<bool> done) { }
        public void AttachToCurrentSection() { }
    }

    [TestFixture]
    public class TrackTriggerTests : TrackTest
    {
        [TearDown]
        public void End()
        {
            MissionGatedObject.CurrentObjectives = MissionGatedObject.ReadMissionManager;
        }

        static Collider Body(string tag, string name = "body")
        {
            GameObject go = RaceFixture.Make(name);
            go.tag = tag;
            return go.AddComponent<SphereCollider>();
        }

        [TestCase(typeof(CueTrigger), CueTrigger.CueRequest)]
        [TestCase(typeof(MissionTrigger), MissionTrigger.MissionTriggerEntered)]
        public void OnlyThePlayerEnteringSendsTheEventEveryTime(Type kind, string eventName)
        {
            var log = new EventLog(eventName);
            var trigger = (BaseBehaviour)RaceFixture.Make("trigger").AddComponent(kind);
            var cue = trigger as CueTrigger;
            if (cue != null)
                cue.cueText = "text";
            else
                ((MissionTrigger)trigger).missionItemId = "text";
            trigger.SendMessage("OnTriggerEnter", Body(RacerTags.OpponentTag));
            Assert.AreEqual(0, log.Count(eventName));
            Collider player = Body(RacerTags.PlayerTag);
            trigger.SendMessage("OnTriggerEnter", player);
            trigger.SendMessage("OnTriggerEnter", player);
            Assert.AreEqual(2, log.Count(eventName));
            Assert.AreEqual("text", log.Of(eventName)[0].Get<string>(0));
        }

        [Test]
        public void ALaunchPadLaunchesEveryRacerAndHidesNearTheStart()
        {
            var log = new EventLog(RaceEvents.LaunchRequest);
            RaceFixture.Session.player = RaceFixture.Make("player");
            RaceFixture.Session.clearance = 10f;
            GameObject near = RaceFixture.Make("nearPiece");
            GameObject far = RaceFixture.Make("farPiece");
            var pad = RaceFixture.Make("pad").AddComponent<LaunchPad>();
            pad.transform.parent = near.transform;
            pad.transform.position = new Vector3(0f, 0f, 9.5f);
            pad.jumpHeight = 4f;
            var exact = RaceFixture.Make("pad").AddComponent<LaunchPad>();
            exact.transform.parent = far.transform;
            exact.transform.position = new Vector3(0f, 10f, 0f);
            Frames.Run(1);
            pad.OnTriggerEnter(Body(RacerTags.OpponentTag));
            pad.OnTriggerEnter(Body(RacerTags.PlayerTag));
            pad.OnTriggerEnter(Body(RacerTags.RivalTag));
            Assert.AreEqual(2, log.Count(RaceEvents.LaunchRequest));
            Assert.AreEqual(4f, log.Of(RaceEvents.LaunchRequest)[0].Get<float>(1));
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.IsFalse(near.activeSelf);
            Assert.IsTrue(far.activeSelf, "exactly at the clearance");
        }

        [Test]
        public void TheAnimatorEnablerSkipsThePlayerAndAnnouncesOthersAtEveryEnable()
        {
            var log = new EventLog(RacerAnimatorEnabler.AnimatorsEnabled);
            GameObject player = Body(RacerTags.PlayerTag).gameObject;
            GameObject other = Body(RacerTags.OpponentTag).gameObject;
            GameObject holder = RaceFixture.Make("holder");
            holder.SetActive(false);
            holder.AddComponent<RacerAnimatorEnabler>().racerObject = player;
            GameObject second = RaceFixture.Make("second");
            second.SetActive(false);
            second.AddComponent<RacerAnimatorEnabler>().racerObject = other;
            holder.SetActive(true);
            second.SetActive(true);
            Frames.Run(1);
            second.SetActive(false);
            second.SetActive(true);
            Assert.AreEqual(3, log.Count(RacerAnimatorEnabler.AnimatorsEnabled));
            Assert.AreEqual(other, log.Of(RacerAnimatorEnabler.AnimatorsEnabled)[0].Get<GameObject>(0));
        }

        [TestCase(true, 100f, true)]
        [TestCase(false, 100f, false)]
        [TestCase(true, -1f, false)]
        public void AMissionGatedObjectShowsOnlyWithTheMissionAndItsChance(bool held, float chance, bool shown)
        {
            MissionGatedObject.CurrentObjectives = () => held
                ? new List<string> { "other", MissionGatedObject.ContactMissionObjective }
                : new List<string> { "other" };
            for (int i = 0; i < 10; ++i)
            {
                var gated = RaceFixture.Make("gated").AddComponent<MissionGatedObject>();
                gated.appearChance = chance;
                Frames.Run(1);
                Assert.AreEqual(shown, gated.gameObject.activeSelf);
            }
        }

        [Test]
        public void WithoutAMissionManagerTheGatedObjectStaysHidden()
        {
            MissionGatedObject.CurrentObjectives = () => null;
            var gated = RaceFixture.Make("gated").AddComponent<MissionGatedObject>();
            gated.appearChance = 100f;
            Frames.Run(1);
            Assert.IsFalse(gated.gameObject.activeSelf);
        }

        [TestCase("Opponent", "racer", true, true)]
        [TestCase("Opponent", "racer", false, false)]
        [TestCase("Opponent", "Dummy racer", true, false)]
        [TestCase("Player", "racer", true, false)]
        public void AnOpponentZoneForcesTheEaseOff(string tag, string name, bool easing, bool forced)
        {
            OpponentServices.ProgressEasing = easing;
            var zone = RaceFixture.Make("zone").AddComponent<OpponentZoneTrigger>();
            zone.OnTriggerEnter(Body(tag, name));
            Assert.AreEqual(forced, OpponentServices.ForceEaseOff);
        }

        PaceSetterInput MakePaceSetter(float ahead)
        {
            GameObject player = RaceFixture.Make("player");
            player.AddComponent<ScaledFollower>();
            RaceFixture.Session.player = player;
            GameObject go = RaceFixture.Make("pacer");
            go.transform.position = new Vector3(0f, 0f, ahead);
            var follower = go.AddComponent<ScaledFollower>();
            var pacer = go.AddComponent<PaceSetterInput>();
            Frames.Run(1);
            Assert.IsNotNull(follower);
            return pacer;
        }

        [TestCase(10f, 0, 1.0f)]
        [TestCase(15f, 0, 1.0f)]
        [TestCase(15.5f, 2, 0.9f)]
        [TestCase(9.5f, 1, 1.1f)]
        [TestCase(-3f, 1, 1.1f)]
        public void ThePaceSetterKeepsTenToFifteenAhead(float ahead, int state, float factor)
        {
            Tutorial.TutorialRace = true;
            PaceSetterInput pacer = MakePaceSetter(ahead);
            Frames.Run(1);
            Assert.AreEqual(state, pacer.paceState);
            Assert.AreEqual(factor, pacer.GetComponent<ScaledFollower>().factor, 1e-5f);
        }

        [Test]
        public void OutsideATutorialRaceThePaceSetterStopsForGood()
        {
            PaceSetterInput pacer = MakePaceSetter(12f);
            Assert.AreEqual(PaceSetterInput.Stopped, pacer.paceState);
            Assert.AreEqual(0f, pacer.GetComponent<ScaledFollower>().factor);
            Tutorial.TutorialRace = true;
            Frames.Run(3);
            Assert.AreEqual(PaceSetterInput.Stopped, pacer.paceState);
        }

        [Test]
        public void AnInputCodeActsForOneFrame()
        {
            Tutorial.TutorialRace = true;
            PaceSetterInput pacer = MakePaceSetter(12f);
            Assert.IsTrue(pacer.ApplyInputCode(20));
            Assert.AreEqual(-1f, pacer.horizontalStep);
            Assert.AreEqual(0f, pacer.verticalStep);
            Frames.Run(1);
            Assert.AreEqual(0f, pacer.horizontalStep);
            Assert.IsFalse(pacer.inputApplied);
            pacer.ApplyInputCode(99);
            Assert.IsTrue(pacer.inputApplied);
            Assert.AreEqual(0f, pacer.horizontalStep + pacer.verticalStep);
        }

        [Test]
        public void ATriggeredAnimationWithoutAnimationShowsOnceForThePlayer()
        {
            GameObject player = Body(RacerTags.PlayerTag).gameObject;
            RaceFixture.Session.player = player;
            GameObject go = RaceFixture.Make("trigger");
            go.AddComponent<BoxCollider>();
            var trigger = go.AddComponent<TriggeredAnimation>();
            trigger.showObject = RaceFixture.Make("show");
            trigger.showObject.SetActive(false);
            trigger.hideObject = RaceFixture.Make("hide");
            trigger.OnTriggerEnter(Body(RacerTags.OpponentTag));
            Assert.IsFalse(trigger.showObject.activeSelf);
            trigger.OnTriggerEnter(player.GetComponent<Collider>());
            Assert.IsTrue(trigger.showObject.activeSelf);
            Assert.IsFalse(trigger.hideObject.activeSelf);
            Assert.IsFalse(go.GetComponent<Collider>().enabled, "fires once");
        }

        [Test]
        public void ShowingAfterNoDelayWaitsForTheEndOfTheFirstFrame()
        {
            var log = new EventLog(TriggeredAnimation.ShownEventPrefix + "wave");
            var trigger = RaceFixture.Make("trigger").AddComponent<TriggeredAnimation>();
            trigger.animationName = "wave";
            trigger.showObject = RaceFixture.Make("show");
            trigger.showObject.SetActive(false);
            trigger.StartCoroutine(trigger.ShowAfterDelay(0f));
            Assert.IsFalse(trigger.showObject.activeSelf);
            Frames.Run(1);
            Assert.IsTrue(trigger.showObject.activeSelf);
            Assert.AreEqual(1, log.entries.Count);
            Assert.IsNotNull(trigger.GetComponent<ShownMarker>());
        }

        [Test]
        public void AStepTriggerOutsideARunningTutorialDoesNothing()
        {
            var log = new EventLog(Tutorial.StepStartedEvent);
            var trigger = RaceFixture.Make("step").AddComponent<TutorialStepTrigger>();
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            trigger.OnTriggerEnter(player.gameObject.AddComponent<SphereCollider>());
            Assert.IsFalse(Tutorial.StepTriggerReached);
            Assert.IsFalse(trigger.playerFired);
            Assert.AreEqual(0, log.entries.Count);
        }

        [TestCase(0, false, 2, 2)]
        [TestCase(5, false, 2, 5)]
        [TestCase(1, false, 2, 2)]
        [TestCase(1, true, 2, 1)]
        public void ThePlayersSideMovesTheStageAndStartsTheStepOnce(int stage, bool force, int from, int reached)
        {
            Tutorial.Current = new Tutorial { stage = from };
            var log = new EventLog(Tutorial.StepStartedEvent);
            var trigger = RaceFixture.Make("step").AddComponent<TutorialStepTrigger>();
            trigger.stage = stage;
            trigger.forceStage = force;
            trigger.inputCode = Tutorial.CodeLeft;
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            Collider body = player.gameObject.AddComponent<SphereCollider>();
            trigger.OnTriggerEnter(body);
            trigger.OnTriggerEnter(body);
            Assert.IsTrue(Tutorial.StepTriggerReached);
            Assert.AreEqual(reached, Tutorial.Current.stage);
            Assert.AreEqual(1, log.entries.Count);
            Assert.AreEqual(Tutorial.CodeLeft, Tutorial.AwaitedCode);
        }

        [Test]
        public void ThePaceSettersSidePerformsTheCodeOnceAndAPlayerWithoutRacerIsNotThePlayer()
        {
            Tutorial.Current = new Tutorial();
            Tutorial.TutorialRace = true;
            PaceSetterInput pacer = MakePaceSetter(12f);
            Tutorial.PaceSetter = pacer;
            var trigger = RaceFixture.Make("step").AddComponent<TutorialStepTrigger>();
            trigger.inputCode = Tutorial.CodeUp;
            trigger.OnTriggerEnter(Body(RacerTags.PlayerTag));
            Assert.IsFalse(trigger.playerFired);
            Assert.IsFalse(trigger.paceSetterFired);
            trigger.OnTriggerEnter(Body(RacerTags.RivalTag));
            Assert.IsTrue(trigger.paceSetterFired);
            Assert.AreEqual(1f, pacer.verticalStep);
        }

        [Test]
        public void ATweenOfNoDurationSnapsAndFinishesAtOnce()
        {
            var log = new EventLog(TransformTweener.TweenFinished);
            var tweener = RaceFixture.Make("tweened").AddComponent<TransformTweener>();
            GameObject target = RaceFixture.Make("target");
            target.transform.position = new Vector3(1f, 2f, 3f);
            target.transform.localScale = new Vector3(2f, 2f, 2f);
            Frames.Run(1);
            EventBus.Broadcast(TransformTweener.TweenToTarget, "someone else", target.transform, 0f);
            Assert.AreEqual(1, FoundationFixture.Logged(3, TransformTweener.TweenMismatchLogA));
            Frames.Run(1);
            Assert.AreEqual(target.transform.position, tweener.transform.position);
            Assert.AreEqual(target.transform.localScale, tweener.transform.localScale);
            Assert.AreEqual(1, log.entries.Count);
            Assert.IsNull(tweener.target);
        }

        [Test]
        public void ATweenMovesPartWayAndFollowModeOnlyAnswersItsOwnName()
        {
            var tweener = RaceFixture.Make("tweened").AddComponent<TransformTweener>();
            GameObject target = RaceFixture.Make("target");
            target.transform.position = new Vector3(10f, 0f, 0f);
            Frames.Run(1);
            EventBus.Broadcast(TransformTweener.TweenFollowTarget, "other", target.transform, 1f);
            Assert.IsNull(tweener.target);
            tweener.MoveTo(target.transform, 0.1f);
            Frames.Run(3);
            Assert.That(tweener.transform.position.x, Is.InRange(1f, 9f));
            Frames.Run(5);
            Assert.AreEqual(10f, tweener.transform.position.x, 1e-4f);
        }

        // A chase start trigger whose section holds no chased object on a
        // lane names the fault once and starts nothing; an opponent is not
        // its racer.
        [Test]
        public void AChaseStartWithoutItsChasedObjectStartsNothingAndSaysSo()
        {
            var log = new EventLog(ChaseTarget.ChaseStart);
            GameObject section = RaceFixture.Make("section");
            GameObject zone = RaceFixture.Make("Chase Start");
            zone.transform.parent = section.transform;
            var trigger = zone.AddComponent<ChaseStartTrigger>();
            trigger.SendMessage("OnTriggerEnter", Body(RacerTags.OpponentTag));
            Assert.IsFalse(trigger.started);
            Collider player = Body(RacerTags.PlayerTag);
            trigger.SendMessage("OnTriggerEnter", player);
            trigger.SendMessage("OnTriggerEnter", player);
            Assert.AreEqual(0, log.Count(ChaseTarget.ChaseStart));
            int errors = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains("ChaseStartTrigger: Chase Start has no Chase Drone"))
                    ++errors;
            Assert.AreEqual(1, errors);
        }

        // The tween trigger sends the named tweener to the named sibling of
        // its section once, when the player's racer enters; an opponent does
        // not; a section without the target names the fault and moves nothing.
        [Test]
        public void ATweenStartTriggerSendsItsTweenerToItsTargetOnceForThePlayer()
        {
            GameObject section = RaceFixture.Make("section");
            GameObject zone = RaceFixture.Make("Zone");
            zone.transform.parent = section.transform;
            GameObject lift = RaceFixture.Make("Lift");
            lift.transform.parent = section.transform;
            var tweener = lift.AddComponent<TransformTweener>();
            GameObject top = RaceFixture.Make("Top");
            top.transform.parent = section.transform;
            top.transform.position = new Vector3(0f, 6f, 0f);
            var trigger = zone.AddComponent<TweenStartTrigger>();
            trigger.tweenerName = "Lift";
            trigger.targetName = "Top";
            trigger.seconds = 0.1f;

            trigger.SendMessage("OnTriggerEnter", Body(RacerTags.OpponentTag));
            Assert.IsNull(tweener.target);
            var finished = new EventLog(TransformTweener.TweenFinished);
            Collider player = Body(RacerTags.PlayerTag);
            trigger.SendMessage("OnTriggerEnter", player);
            Assert.AreSame(top.transform, tweener.target);
            Frames.Run(10);
            Assert.AreEqual(6f, lift.transform.position.y, 1e-4f);
            trigger.SendMessage("OnTriggerEnter", player);
            Assert.IsNull(tweener.target, "fires once");
            Assert.AreEqual(1, finished.Count(TransformTweener.TweenFinished));

            GameObject bare = RaceFixture.Make("bare section");
            GameObject lone = RaceFixture.Make("Lone Zone");
            lone.transform.parent = bare.transform;
            var alone = lone.AddComponent<TweenStartTrigger>();
            alone.targetName = "Top";
            alone.SendMessage("OnTriggerEnter", player);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "TweenStartTrigger: Lone Zone has no Top in its section"));
        }
    }
}
