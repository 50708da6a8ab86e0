using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ApproachMoverTests : TrackTest
    {
        GameObject player;

        [SetUp]
        public void Begin()
        {
            player = RaceFixture.Make("player");
        }

        [TearDown]
        public void End()
        {
            SplineGuidedMover.CurrentSplineSet = null;
        }

        T MakeMover<T>(float playerZ) where T : ApproachMover
        {
            player.transform.position = new Vector3(0f, 0f, playerZ);
            GameObject go = RaceFixture.Make("mover");
            var mover = go.AddComponent<T>();
            GameObject child = RaceFixture.Make("child");
            child.transform.parent = go.transform;
            mover.movedObject = child.transform;
            return mover;
        }

        // The session knows the player; the placement runs 0.25 s later.
        void Place()
        {
            RaceFixture.Session.player = player;
            Frames.Run(20);
        }

        void Drive(Vector3 step, int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                player.transform.position = player.transform.position + step;
                Frames.Run(1);
            }
        }

        [Test]
        public void TheChildStartsAsFarOutAsThePlayerAndRestsOneFrameAfterThePlayerArrives()
        {
            var mover = MakeMover<ApproachMover>(-60f);
            RaceFixture.Session.player = null;
            Frames.Run(3);
            Assert.AreEqual(new Vector3(0f, 0f, 100f), mover.movedObject.localPosition, "pushed out before placement");
            Place();
            Assert.AreEqual(60f, mover.movedObject.localPosition.z, 1e-3f);
            Drive(Vector3.right * 2f, 5);
            Assert.AreEqual(60f, mover.movedObject.localPosition.z, 1e-3f, "sideways does not move it");
            Drive(Vector3.forward, 60);
            Assert.AreEqual(1f, mover.movedObject.localPosition.z, 1e-3f, "one step behind the player");
            Frames.Run(1);
            Assert.AreEqual(0f, mover.movedObject.localPosition.z, 1e-3f);
            Frames.Run(5);
            Assert.AreEqual(0f, mover.movedObject.localPosition.z, 1e-3f);
        }

        [Test]
        public void APlayerBeyondTheRangeLeavesTheChildAtTheRangeUntilItComesWithin()
        {
            var mover = MakeMover<ApproachMover>(-150f);
            Place();
            Assert.AreEqual(100f, mover.movedObject.localPosition.z, 1e-3f);
            Drive(Vector3.forward * 10f, 4);
            Assert.AreEqual(100f, mover.movedObject.localPosition.z, 1e-3f, "110 away");
            Drive(Vector3.forward * 10f, 4);
            Assert.Less(mover.movedObject.localPosition.z, 100f);
        }

        [Test]
        public void StopAtRestSnapsTheChildAndNeverMovesItAgain()
        {
            var mover = MakeMover<ApproachMover>(-20f);
            mover.stopAtRest = true;
            Place();
            Drive(Vector3.forward * 2f, 15);
            Assert.AreEqual(Vector3.zero, mover.movedObject.localPosition);
            Drive(Vector3.back * 2f, 5);
            Assert.AreEqual(Vector3.zero, mover.movedObject.localPosition);
            mover.movedObject.hasChanged = false;
            Frames.Run(3);
            Assert.IsFalse(mover.movedObject.hasChanged, "at rest it is not written again");
        }

        [Test]
        public void ACoastingChildKeepsMovingByTheLastStep()
        {
            var mover = MakeMover<ApproachMover>(-60f);
            Place();
            Drive(Vector3.forward, 3);
            mover.StartCoasting();
            float before = mover.movedObject.localPosition.z;
            Frames.Run(5);
            Assert.AreEqual(before - 5f, mover.movedObject.localPosition.z, 1e-3f);
        }

        [Test]
        public void OnlyTheMoversOwnLaunchDisablesIt()
        {
            var mover = MakeMover<ApproachMover>(-60f);
            Frames.Run(1);
            EventBus.Broadcast(TrackInteractable.InteractableLaunched, RaceFixture.Make("other"));
            Assert.IsTrue(mover.enabled);
            EventBus.Broadcast(TrackInteractable.InteractableLaunched, mover.gameObject);
            Assert.IsFalse(mover.enabled);
        }

        [Test]
        public void ObstaclesUnderTheMoverBecomeSmashableUnlessOnTheMarkedLayer()
        {
            var mover = MakeMover<ApproachMover>(-60f);
            mover.smashMode = 1;
            var plain = RaceFixture.Make("plain").AddComponent<BreakableObstacle>();
            plain.transform.parent = mover.movedObject;
            var marked = RaceFixture.Make("marked").AddComponent<BreakableObstacle>();
            marked.transform.parent = mover.movedObject;
            marked.gameObject.layer = TestTrackLayers.MarkedParent;
            mover.PrepareSmashables();
            Assert.AreEqual(TestTrackLayers.Smashable, plain.gameObject.layer);
            Assert.AreEqual(1, plain.smashMode);
            Assert.AreEqual(TestTrackLayers.MarkedParent, marked.gameObject.layer);
            Assert.AreEqual(0, marked.smashMode);
        }

        [Test]
        public void ARecoilingMoverTurnsRoundOnlyOnce()
        {
            var mover = MakeMover<RecoilApproachMover>(-60f);
            mover.obstacle = TestTrackLayers.MakeUnder<BreakableObstacle>("row", Vector3.zero);
            Frames.Run(2);
            mover.obstacle.Launch(Vector3.forward, null);
            Assert.IsTrue(mover.recoiled);
            Assert.IsTrue(mover.invert);
            Assert.AreEqual(500f, mover.speedPercent);
            Assert.AreEqual(1000f, mover.range);
            Assert.IsFalse(mover.obstacle.approachFromRear);
            Assert.AreEqual(RacerTags.PlayerTag, mover.tag);
            mover.obstacle.Launch(Vector3.forward, null);
            Assert.IsTrue(mover.invert, "a second launch does nothing");
            Assert.AreEqual(500f, mover.speedPercent);
        }

        // Nodes every ten units along +z on one spline.
        sealed class StraightSplines : ISplineSet
        {
            public readonly TestTrackSpline spline = new TestTrackSpline(5, 0f);

            public ITrackSpline SplineAt(int index)
            {
                return spline;
            }

            public ITrackNode NearestNode(ITrackSpline ignored, Vector3 position, float searchDistance)
            {
                ITrackNode first, second;
                Vector3 point;
                spline.NearestSegment(position, out first, out second, out point);
                return Vector3.Distance(first.NodeTransform.position, position) <= searchDistance ? first : null;
            }
        }

        [Test]
        public void AGuidedMoverPassesANodeOnlyCloserThanTheLimitOrBehindIt()
        {
            var mover = MakeMover<SplineGuidedMover>(-60f);
            mover.range = 0f;
            mover.movedObject.localPosition = new Vector3(0f, 1f, 0f);
            Frames.Run(1);
            mover.target = player.transform;
            mover.UpdateMovement();
            Assert.IsNull(mover.currentNode, "no spline set yet");
            var splines = new StraightSplines();
            SplineGuidedMover.CurrentSplineSet = splines;
            Frames.Run(2);
            mover.movedObject.position = new Vector3(0f, 0f, -0.2f);
            mover.movedObject.rotation = Quaternion.LookRotation(Vector3.back, Vector3.up);
            mover.UpdateMovement();
            Assert.IsNotNull(mover.currentNode);
            Assert.AreEqual(0f, mover.currentNode.NodeTransform.position.z, "0.2 away and facing away");
            Assert.AreEqual(1f, mover.movedObject.position.y, 1e-4f, "on the segment's height plus its own");
            mover.movedObject.position = new Vector3(0f, 0f, -0.19f);
            mover.UpdateMovement();
            Assert.AreEqual(10f, mover.currentNode.NodeTransform.position.z);
        }
    }
}
