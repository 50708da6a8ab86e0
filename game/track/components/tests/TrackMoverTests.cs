using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Records the direction messages a track mover sends to its children.
    public class DirectionRecorder : MonoBehaviour
    {
        public readonly List<int> directions = new List<int>();

        public void OnMoverDirection(int direction)
        {
            directions.Add(direction);
        }
    }

    [TestFixture]
    public class TrackMoverTests : ComponentTest
    {
        const float Frame30 = 1f / 30f;

        TrackMover Mover(float speed)
        {
            GameObject o = Make("mover");
            var mover = o.AddComponent<TrackMover>();
            mover.moved = Make("moved").transform;
            mover.currentSpeed = speed;
            mover.Begin();
            mover.running = true;
            return mover;
        }

        [Test]
        public void SpeedEasesTowardTheTarget()
        {
            TrackMover mover = Mover(10f);
            mover.targetSpeed = 10.05f;
            mover.Tick(Frame30);
            Assert.AreEqual(10.05f, mover.currentSpeed, "within 0.1 it jumps");

            mover = Mover(10f);
            mover.targetSpeed = 20f;
            mover.smoothing = 0.5f;
            float gap = 10f;
            for (int i = 0; i < 3; ++i)
            {
                mover.Tick(Frame30);
                gap -= gap / 15f;
                Assert.AreEqual(20f - gap, mover.currentSpeed, 1e-4f, "frame " + i);
            }
        }

        [Test]
        public void NothingMovesWhileStopped()
        {
            TrackMover mover = Mover(10f);
            mover.targetSpeed = 20f;
            EventBus.Broadcast(TrackMover.StopEvent);
            mover.Tick(Frame30);
            Assert.AreEqual(10f, mover.currentSpeed);
            AreNear(Vector3.zero, mover.moved.position, "stopped");

            EventBus.Broadcast(TrackMover.StartEvent);
            mover.targetSpeed = 10f;
            mover.Tick(0.5f);
            AreNear(new Vector3(0f, 0f, 5f), mover.moved.position, "forward in the mover's own frame");
        }

        [Test]
        public void ForwardFollowsTheMoversOwnFacing()
        {
            TrackMover mover = Mover(10f);
            mover.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            mover.Tick(1f);
            AreNear(new Vector3(10f, 0f, 0f), mover.moved.position, "turned a quarter right");
        }

        [Test]
        public void AnglesSnapToTheNearestQuarterTurn()
        {
            AreNear(new Vector3(0f, 90f, 180f), TrackMover.SnapAngles(new Vector3(44f, 46f, 135f)), "135 rounds to the even multiple");
            AreNear(new Vector3(360f, 270f, 0f), TrackMover.SnapAngles(new Vector3(315f, 280f, 44.9f)), "upper half");

            TrackMover mover = Mover(10f);
            mover.moved.eulerAngles = new Vector3(0f, 46f, 0f);
            mover.SnapRotation();
            Assert.AreEqual(46f, mover.moved.eulerAngles.y, 1e-3f, "only while turning");
            mover.mode = TrackMover.Turning;
            mover.SnapRotation();
            Assert.AreEqual(0f, Quaternion.Angle(Quaternion.Euler(0f, 90f, 0f), mover.moved.rotation), 0.1f);
        }

        [Test]
        public void TurnsAroundTheContactAndAnnounceTheDirection()
        {
            TrackMover mover = Mover(10f);
            var recorder = Make("child", mover.gameObject).AddComponent<DirectionRecorder>();
            GameObject pivot = Make("pivot");
            pivot.transform.position = new Vector3(10f, 0f, 0f);
            pivot.tag = "Untagged";

            mover.TurnAroundUp(pivot.AddComponent<SphereCollider>());
            Assert.AreEqual(TrackMover.Turning, mover.mode);
            Assert.AreEqual(10f, mover.turnSpeed);
            AreNear(Vector3.up, mover.axis, "up axis");
            mover.Tick(9f);
            AreNear(new Vector3(10f, 0f, 10f), mover.moved.position, "a quarter turn about the pivot");

            mover.StopTurning();
            Assert.AreEqual(TrackMover.Forward, mover.mode);
            Assert.IsNull(mover.pivot);
            CollectionAssert.AreEqual(new[] { 1, 0 }, recorder.directions);
        }

        [Test]
        public void ARightAxisTurnRunsAtFiveTimesTheSpeedWithoutAMessage()
        {
            TrackMover mover = Mover(10f);
            var recorder = Make("child", mover.gameObject).AddComponent<DirectionRecorder>();
            mover.TurnAroundRight(Make("pivot").AddComponent<SphereCollider>());
            Assert.AreEqual(50f, mover.turnSpeed);
            AreNear(Vector3.right, mover.axis, "right axis");
            Assert.IsFalse(mover.reverse);
            CollectionAssert.IsEmpty(recorder.directions);
        }

        [Test]
        public void SlowToStopEasesToZero()
        {
            TrackMover mover = Mover(10f);
            mover.SlowToStop();
            for (int i = 0; i < 200; ++i)
                mover.Tick(Frame30);
            Assert.AreEqual(0f, mover.currentSpeed);
        }
    }
}
