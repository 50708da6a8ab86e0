using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The contact router as the racer uses it: callbacks by tag and phase,
    // contacts played by the test.
    public sealed class TestContactRouter : MonoBehaviour, ITagContactRouter
    {
        readonly List<KeyValuePair<string, KeyValuePair<int, Action<Collider>>>> callbacks =
            new List<KeyValuePair<string, KeyValuePair<int, Action<Collider>>>>();

        public void Register(string tag, Action<Collider> callback, int phases)
        {
            callbacks.Add(new KeyValuePair<string, KeyValuePair<int, Action<Collider>>>(
                tag, new KeyValuePair<int, Action<Collider>>(phases, callback)));
        }

        public void Register(string tag, Action callback, int phases)
        {
            Register(tag, other => callback(), phases);
        }

        public int Count { get { return callbacks.Count; } }

        public void Touch(string tag, int phase, Collider other = null)
        {
            foreach (var entry in callbacks)
                if (entry.Key == tag && (entry.Value.Key & phase) != 0)
                    entry.Value.Value(other);
        }
    }

    [TestFixture]
    public class RacerWiringTests : RaceTest
    {
        static RacerController MakeRoutedRacer(string tag, string name)
        {
            GameObject go = RaceFixture.Make(name);
            go.tag = tag;
            go.AddComponent<TestContactRouter>();
            go.AddComponent<TestLaneFollower>();
            go.AddComponent<SurfaceZoneTracker>();
            go.AddComponent<RacerLoadout>();
            return go.AddComponent<RacerController>();
        }

        [Test]
        public void PlayResumedRefreshesEveryRacerAndOnlyOpponentsAnswer()
        {
            var log = new EventLog(RacerController.OpponentReset);
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            player.stats = null;
            opponent.stats = null;
            EventBus.Broadcast(ChargeMeter.PlayResumed, player.gameObject);
            Assert.IsNotNull(player.stats);
            Assert.IsNotNull(opponent.stats);
            Assert.AreEqual(1, log.entries.Count);
            Assert.AreEqual(opponent.gameObject, log.entries[0].Value.Get<GameObject>(0));
        }

        [Test]
        public void TheRacerRegistersItsContactsAndATagWithoutCallbackDoesNothing()
        {
            RacerController racer = MakeRoutedRacer(RacerTags.PlayerTag, "player");
            var router = racer.GetComponent<TestContactRouter>();
            Assert.AreEqual(35, router.Count);
            var log = new EventLog(RacerController.ExitMarkerPassed, RacerController.ContactCueA);
            router.Touch("NoSuchTag", RacerController.ContactEnter);
            Assert.AreEqual(0, log.entries.Count);
            router.Touch(RacerController.ContactCueATag, RacerController.ContactEnter);
            Assert.AreEqual(racer.gameObject, log.Of(RacerController.ContactCueA)[0].Get<GameObject>(0));
        }

        [Test]
        public void OnlyLeavingTheExitMarkerSendsItsEvent()
        {
            RacerController racer = MakeRoutedRacer(RacerTags.PlayerTag, "player");
            var router = racer.GetComponent<TestContactRouter>();
            var log = new EventLog(RacerController.ExitMarkerPassed);
            router.Touch(RacerController.ExitMarkerTag, RacerController.ContactEnter);
            Assert.AreEqual(0, log.entries.Count);
            router.Touch(RacerController.ExitMarkerTag, RacerController.ContactExit);
            Assert.AreEqual(1, log.entries.Count);
        }

        [TestCase(true, 0)]
        [TestCase(false, 2)]
        public void TheFinishLineFinishesUnlessTheMissionEntryFlagIsSet(bool flag, int events)
        {
            var content = new TestMissionContent();
            content.flags["race"] = flag;
            MissionServices.Content = content;
            RaceState.currentContentId = "race";
            RacerController racer = MakeRoutedRacer(RacerTags.PlayerTag, "player");
            var router = racer.GetComponent<TestContactRouter>();
            var log = new EventLog(ChargeMeter.RaceFinished, RacerController.FinishLineCrossed);
            router.Touch(RacerController.FinishLineTag, RacerController.ContactEnter);
            MissionServices.Clear();
            Assert.AreEqual(events, log.entries.Count);
            Assert.AreEqual(!flag, racer.finished);
        }

        [Test]
        public void SectionCuesLatchOnceAndZoneReportsFollowTheLatch()
        {
            RacerController racer = MakeRoutedRacer(RacerTags.PlayerTag, "player");
            var router = racer.GetComponent<TestContactRouter>();
            var log = new EventLog(RacerController.FirstCueReached, RacerController.ZoneStateChanged,
                                   RacerController.ZoneLatched);
            router.Touch(RacerController.SectionEnterTag, RacerController.ContactEnter);
            router.Touch(RacerController.SectionEnterTag, RacerController.ContactEnter);
            Assert.AreEqual(1, log.Count(RacerController.FirstCueReached));
            Assert.IsTrue(racer.Animation.GetFlag(RacerController.CueFlag));
            router.Touch(RacerController.ZoneEnterTag, RacerController.ContactEnter);
            Assert.IsTrue(racer.inZone);
            router.Touch(RacerController.ZoneEnterTag, RacerController.ContactEnter);
            Assert.AreEqual(1, log.Count(RacerController.ZoneStateChanged), "already in the zone");
            router.Touch(RacerController.ZoneMarkTag, RacerController.ContactEnter);
            router.Touch(RacerController.ZoneMarkTag, RacerController.ContactEnter);
            Assert.AreEqual(1, log.Count(RacerController.ZoneLatched));
            router.Touch(RacerController.ZoneExitTag, RacerController.ContactEnter);
            Assert.IsFalse(racer.inZone);
            Assert.IsFalse(racer.zoneLatch);
        }

        [Test]
        public void ACueForAnotherRacersNameDoesNothing()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            EventBus.Broadcast(RacerController.RacerCueA, racer.gameObject, "someone");
            Assert.IsFalse(racer.Animation.GetFlag(RacerController.CueFlag));
            EventBus.Broadcast(RacerController.RacerCueA, racer.gameObject, "player");
            Assert.IsTrue(racer.Animation.GetFlag(RacerController.CueFlag));
        }

        [Test]
        public void AtTheRaceStartTheRacerResumesAndIsReadyASecondLater()
        {
            var log = new EventLog(ChargeMeter.PlayResumed, RacerController.RacerReadyToRun,
                                   EventDrivenBehaviour.ObjectInputEnabledEvent);
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            racer.push = Vector3.one;
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.AreEqual(1, log.Count(ChargeMeter.PlayResumed));
            Assert.AreEqual(Vector3.zero, racer.push);
            Frames.Run(40);
            Assert.AreEqual(0, log.Count(RacerController.RacerReadyToRun));
            Assert.IsTrue(Frames.RunUntil(() => log.Count(RacerController.RacerReadyToRun) == 1, 30));
            Assert.AreEqual(1, log.Count(EventDrivenBehaviour.ObjectInputEnabledEvent));
        }

        [Test]
        public void TheSessionsStartAndTheRaceStartEventInOneFrameStartTheRacerOnce()
        {
            var log = new EventLog(ChargeMeter.PlayResumed, RacerController.RacerReadyToRun);
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            racer.OnRaceStart();
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.AreEqual(1, log.Count(ChargeMeter.PlayResumed));
            Assert.IsTrue(Frames.RunUntil(() => log.Count(RacerController.RacerReadyToRun) == 1, 70));
            Frames.Run(70);
            Assert.AreEqual(1, log.Count(RacerController.RacerReadyToRun));
            // The next race's start is heard again.
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.AreEqual(2, log.Count(ChargeMeter.PlayResumed));
        }

        // A second after the start the player's follower starts afresh from
        // standing; a computer racer rides on at the speed its driver set.
        [TestCase(RacerTags.PlayerTag, true)]
        [TestCase(RacerTags.OpponentTag, false)]
        public void TheRaceStartZeroesOnlyThePlayersFollowerSpeed(string tag, bool zeroed)
        {
            RacerController racer = RaceFixture.MakeRacer(tag, "racer");
            var follower = racer.GetComponent<TestLaneFollower>();
            follower.SetSpeed(15f, false);
            float atReady = -1f;
            EventBus.AddListener(RacerController.RacerReadyToRun, this, p => atReady = follower.speed);
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.IsTrue(Frames.RunUntil(() => atReady >= 0f, 70));
            Assert.AreEqual(zeroed, atReady == 0f, "speed " + atReady);
            EventBus.RemoveListenersOf(this);
        }

        [Test]
        public void AnOpponentStopsAtItsFinishAndThePlayerOnlyPoses()
        {
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            opponent.GetComponent<TestLaneFollower>().ResetSpeed(0f);
            EventBus.Broadcast(RacerController.RaceEndedPlaced, 2);
            Assert.IsFalse(player.finished);
            Assert.IsTrue(Frames.RunUntil(() => !opponent.gameObject.activeSelf, 5));
            Assert.IsFalse(opponent.finished);
            EventBus.Broadcast(ChaseTarget.ChaseTargetDefeated);
            Assert.IsTrue(player.finished);
        }

        [Test]
        public void MirroredCallsReachOnlyTheRacerWithTheirObserversId()
        {
            RacerController first = RaceFixture.MakeRacer(RacerTags.OpponentTag, "first");
            RacerController second = RaceFixture.MakeRacer(RacerTags.OpponentTag, "second");
            var observer = second.gameObject.AddComponent<NetObserver>();
            observer.SetNetworkId(2);
            first.gameObject.AddComponent<NetObserver>().SetNetworkId(1);
            observer.InvokeCall(RacerController.AuraOnMessage, new object[0]);
            Assert.IsTrue(second.auraActive);
            Assert.IsFalse(first.auraActive);
            observer.InvokeCall(RacerController.AuraOffMessage, new object[0]);
            Assert.IsFalse(second.auraActive);
        }

        // The copy of the other device's racer is moved by its states only:
        // once it stands on the next section while still holding a lane of
        // the one before, and that one is removed, a mirrored lane change
        // starts from the lane under it now.
        [Test]
        public void ACopyPastTheFirstSectionTakesEveryMirroredLaneChange()
        {
            var lanes = new LaneBuilder();
            var road = new LaneTrackStreamer();
            RaceServices.Streamer = road;
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            try
            {
                SplineGroup first = lanes.Group("first", 3, 4, 0f);
                SplineGroup second = lanes.Group("second", 3, 4, 40f);
                first.SetNext(second);
                road.Add(first);
                road.Add(second);
                GameObject go = RaceFixture.Make("copy");
                go.tag = RacerTags.OpponentTag;
                go.AddComponent<RacerLoadout>();
                var follower = go.AddComponent<SplineFollower>();
                follower.spline = first.GetSpline(1);
                follower.node = follower.spline.nodes[1];
                go.transform.position = follower.node.Position;
                var observer = go.AddComponent<NetObserver>();
                observer.SetIsLocal(false);
                observer.SetNetworkId(3);
                RacerController copy = go.AddComponent<RacerController>();
                Frames.Run(1);

                observer.InvokeCall(RacerController.LaneChangeMessage, new object[] { false });
                Assert.AreSame(first.GetSpline(2), follower.spline, "the first change on the first section");

                go.transform.position = new Vector3(8f, 0f, 60f);
                OrvexEngine.Object.DestroyImmediate(first.gameObject);
                var changes = new EventLog(RaceEvents.LaneChanged);
                observer.InvokeCall(RacerController.LaneChangeMessage, new object[] { true });
                Assert.AreSame(second.GetSpline(1), follower.spline, "the second change on the next section");
                Assert.AreSame(second.GetSpline(1).nodes[2], follower.node);
                Assert.AreEqual(1, changes.Count(RaceEvents.LaneChanged));
                Assert.AreEqual(1, copy.GetLaneIndex());
            }
            finally
            {
                MultiplayerState.Mode = MultiplayerMode.None;
                RaceServices.Streamer = null;
                lanes.DestroyAll();
            }
        }

        // A lane change that reaches the copy while it stands at a section's
        // first node, the section before already removed, finds no node to
        // attach from: it waits, however long, for the states to move the
        // copy on, and one that comes meanwhile goes on from the lane waited for.
        [Test]
        public void AMirroredLaneChangeAtASectionsStartWaitsForTheCopyToMoveOn()
        {
            var lanes = new LaneBuilder();
            var road = new LaneTrackStreamer();
            RaceServices.Streamer = road;
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            try
            {
                SplineGroup section = lanes.Group("section", 3, 4, 40f);
                road.Add(section);
                GameObject go = RaceFixture.Make("copy");
                go.tag = RacerTags.OpponentTag;
                go.AddComponent<RacerLoadout>();
                var follower = go.AddComponent<SplineFollower>();
                follower.spline = section.GetSpline(2);
                follower.node = follower.spline.nodes[0];
                go.transform.position = follower.node.Position;
                var observer = go.AddComponent<NetObserver>();
                observer.SetIsLocal(false);
                observer.SetNetworkId(3);
                RacerController copy = go.AddComponent<RacerController>();
                Frames.Run(1);
                LogProbe.LogStart();
                var changes = new EventLog(RaceEvents.LaneChanged);

                observer.InvokeCall(RacerController.LaneChangeMessage, new object[] { true });
                observer.InvokeCall(RacerController.LaneChangeMessage, new object[] { true });
                Frames.Run(Mathf.CeilToInt(5f / Frames.Step));
                Assert.AreEqual(0, changes.Count(RaceEvents.LaneChanged), "no node to attach from yet");
                Assert.AreEqual(1, FoundationFixture.Logged(3, "copy waits to take lane 1"));

                go.transform.position = new Vector3(8f, 0f, 52f);
                Frames.Run(1);
                Assert.AreEqual(1, changes.Count(RaceEvents.LaneChanged), "both changes in one");
                Assert.AreSame(section.GetSpline(0), follower.spline, "the owner's lane, two to the left");
                Assert.AreEqual(0, copy.GetLaneIndex());
                Assert.AreEqual(1, FoundationFixture.Logged(3, "copy took lane 0 it waited for"));
                Frames.Run(2);
                Assert.AreEqual(1, changes.Count(RaceEvents.LaneChanged), "taken once");
            }
            finally
            {
                LogProbe.LogStop();
                MultiplayerState.Mode = MultiplayerMode.None;
                RaceServices.Streamer = null;
                lanes.DestroyAll();
            }
        }

        [Test]
        public void APuppetReactsOnlyToObstacleHitsAndPropTouches()
        {
            var registered = new EventLog(PuppetRacer.RacerTransformRegistered);
            GameObject go = RaceFixture.Make("puppet");
            go.tag = RacerTags.OpponentTag;
            go.AddComponent<RacerLoadout>();
            var puppet = go.AddComponent<PuppetRacer>();
            Frames.Run(1);
            Assert.AreEqual(go.transform, registered.entries[0].Value.Get<Transform>(0));
            var log = new EventLog(RacerController.RacerCrashed, RacerController.OpponentReset,
                                   RacerController.RacerQueryReply);
            EventBus.Broadcast(ChargeMeter.PlayResumed, go);
            EventBus.Broadcast(RacerController.RacerQuery, go);
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.AreEqual(0, log.entries.Count);
            EventBus.Broadcast(TrackInteractable.ObstacleHitEvent, go, false, false, true, null, 25, "x");
            Assert.AreEqual(1, log.Count(RacerController.RacerCrashed));
            Assert.IsNotNull(puppet);
        }

        sealed class SteeringProbe : EventDrivenBehaviour
        {
        }

        [Test]
        public void APendingActionDoublesOnlyTheForwardImpulse()
        {
            Vector3[] velocities = new Vector3[2];
            for (int i = 0; i < 2; ++i)
            {
                GameObject go = RaceFixture.Make("body" + i);
                var body = go.AddComponent<Rigidbody>();
                body.useGravity = false;
                var source = go.AddComponent<SteeringProbe>();
                var steering = go.AddComponent<RigidbodySteering>();
                steering.steeringSource = source;
                source.primaryAxis = 1f;
                source.horizontalStep = 1f;
                source.actionPending = i == 1;
                steering.ApplyForces();
                velocities[i] = steering.Impulse();
            }
            Assert.AreEqual(1f, velocities[0].z);
            Assert.AreEqual(velocities[0].z * 2f, velocities[1].z, 1e-4f);
            Assert.AreEqual(velocities[0].x, velocities[1].x, 1e-4f);
        }

        [Test]
        public void ResolvingTheSourceNeedsAnOpponentOrRivalTagAndKeepsASetSource()
        {
            GameObject plain = RaceFixture.Make("plain");
            plain.AddComponent<SteeringProbe>();
            var steering = plain.AddComponent<RigidbodySteering>();
            steering.ResolveSource();
            Assert.IsNull(steering.steeringSource);
            GameObject opponent = RaceFixture.Make("opponent");
            opponent.tag = RacerTags.OpponentTag;
            var driver = opponent.AddComponent<OpponentDriver>();
            var second = opponent.AddComponent<RigidbodySteering>();
            second.ResolveSource();
            Assert.AreSame(driver, second.steeringSource);
            var kept = plain.GetComponent<SteeringProbe>();
            second.steeringSource = kept;
            second.ResolveSource();
            Assert.AreSame(kept, second.steeringSource);
        }

        [Test]
        public void AParentLinkFindsTheRacerOfItsParent()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            GameObject child = RaceFixture.Make("child");
            child.transform.parent = racer.transform;
            var link = child.AddComponent<ParentRacerLink>();
            Frames.Run(1);
            Assert.AreSame(racer, link.Racer);
        }

        [Test]
        public void TheEffectPulseSwitchesItsEffectOnForASecond()
        {
            var requests = new List<EffectRequest>();
            EventBus.AddListener(EffectRequest.RequestedEvent, this, p => requests.Add(p.Get<EffectRequest>(0)));
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            racer.StartCoroutine("EffectPulseRoutine");
            Assert.AreEqual(1, requests.FindAll(r => r.kind == RacerController.PulseEffectKind && r.on).Count);
            Frames.Run(45);
            Assert.AreEqual(0, requests.FindAll(r => r.kind == RacerController.PulseEffectKind && !r.on).Count);
            Assert.IsTrue(Frames.RunUntil(
                () => requests.FindAll(r => r.kind == RacerController.PulseEffectKind && !r.on).Count == 1, 15));
            EventBus.RemoveListenersOf(this);
        }
    }
}
