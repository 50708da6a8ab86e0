using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    // The path-following component as the track world's controller drives it.
    public sealed class RecordingPathFollower : MonoBehaviour, IPathFollowing
    {
        public bool enabledFlag = true;
        public float speed;
        public GameObject startedPath;
        public Action endOfPath;
        public Object switchedTo;
        public int switches;
        public Action<bool> lastCallback;

        public bool Enabled
        {
            get { return enabledFlag; }
            set { enabledFlag = value; }
        }

        public float Speed
        {
            get { return speed; }
            set { speed = value; }
        }

        public void StartPath(GameObject path, float pathSpeed, Action onEnd)
        {
            startedPath = path;
            speed = pathSpeed;
            endOfPath = onEnd;
        }

        public void SwitchPath(Object path)
        {
            switchedTo = path;
            ++switches;
        }

        public void Step(Vector3 offsetA, Vector3 offsetB, Action<bool> callback)
        {
            lastCallback = callback;
            callback(true);
        }
    }

    [TestFixture]
    public class TrackWorldTests
    {
        readonly TestObjects made = new TestObjects();

        [SetUp]
        public void SetUp()
        {
            FoundationFixture.Reset();
        }

        [TearDown]
        public void TearDown()
        {
            made.DestroyAll(false);
            Frames.Run(1);
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            return made.Make(name);
        }

        TrackWorldController Controller(int count, string name = TrackEvents.ControllerObjectName)
        {
            GameObject o = Make(name);
            var controller = o.AddComponent<TrackWorldController>();
            controller.remainingCount = count;
            Frames.Run(1);
            return controller;
        }

        [Test]
        public void RemainingCountFallsByOnePerCountedEventPastZeroAndCompletesOnce()
        {
            TrackWorldController controller = Controller(3);
            var progress = new List<string>();
            int completions = 0;
            EventBus.AddListener(TrackEvents.CountProgress, this,
                                 p => progress.Add(p.Get<int>(0) + "/" + p.Get<int>(1)));
            EventBus.AddListener(TrackEvents.CountComplete, this, p => ++completions);
            Assert.AreEqual(3, controller.RemainingCount);
            int[] expected = { 2, 1, 0, -1, -2 };
            foreach (int remaining in expected)
            {
                EventBus.Broadcast(TrackEvents.CountedHit, controller.gameObject);
                Assert.AreEqual(remaining, controller.RemainingCount);
            }
            Assert.AreEqual(new[] { "2/3", "1/3", "0/3", "-1/3", "-2/3" }, progress.ToArray());
            Assert.AreEqual(1, completions);

            EventBus.Broadcast(TrackEvents.CountedHit, Make("elsewhere"));
            Assert.AreEqual(-2, controller.RemainingCount, "a hit aimed at another object does not count");
        }

        [Test]
        public void APickupCountsOnlyWhenItsFlagIsClearAndGoesWithIt()
        {
            TrackWorldController controller = Controller(5);
            CountedPickup ignored = Make("ignored").AddComponent<CountedPickup>();
            ignored.ignored = true;
            CountedPickup counted = Make("counted").AddComponent<CountedPickup>();
            EventBus.Broadcast(TrackEvents.CountedPickup, controller.gameObject, ignored);
            EventBus.Broadcast(TrackEvents.CountedPickup, controller.gameObject, counted);
            Frames.Run(1);
            Assert.AreEqual(4, controller.RemainingCount);
            Assert.IsTrue(counted == null);
            Assert.IsTrue(ignored != null);
        }

        [Test]
        public void DestroyingTheControllerUnhooksItButLeavesItsObjectAndOtherListeners()
        {
            TrackWorldController controller = Controller(3);
            GameObject own = controller.gameObject;
            Transform cachedTransform = controller.CachedTransform;
            int otherHeard = 0;
            int progress = 0;
            EventBus.AddListener(TrackEvents.CountedHit, this, p => ++otherHeard);
            EventBus.AddListener(TrackEvents.CountProgress, this, p => ++progress);
            Object.Destroy(controller);
            Frames.Run(1);
            EventBus.Broadcast(TrackEvents.CountedHit, own);
            EventBus.Broadcast(TrackEvents.PathStart, "path");
            Assert.AreEqual(1, otherHeard);
            Assert.AreEqual(0, progress, "the destroyed controller no longer counts");
            Assert.IsTrue(own != null);
            Assert.IsTrue(cachedTransform != null);
        }

        [Test]
        public void TheOneShotEventStartsThePathWhoseEndDestroysTheControllersObject()
        {
            GameObject path = Make("route");
            GameObject parent = Make("parent");
            GameObject o = Make(TrackEvents.ControllerObjectName);
            o.transform.parent = parent.transform;
            var follower = o.AddComponent<RecordingPathFollower>();
            o.AddComponent<TrackWorldController>();
            TrackWorldController.PathSpeed = () => 7f;
            Frames.Run(1);
            Assert.IsFalse(follower.Enabled, "disabled at start");

            EventBus.Broadcast(TrackEvents.PathStart, path);
            Assert.IsTrue(follower.Enabled);
            Assert.AreSame(path, follower.startedPath);
            Assert.AreEqual(7f, follower.speed);
            Assert.IsTrue(o.transform.parent == null, "detached from its parent");
            follower.endOfPath();
            Frames.Run(1);
            Assert.IsTrue(o == null);
            TrackWorldController.PathSpeed = () => 1f;
        }

        [Test]
        public void APathSwitchAimedAtTheControllerIsTakenOnce()
        {
            GameObject o = Make(TrackEvents.ControllerObjectName);
            var follower = o.AddComponent<RecordingPathFollower>();
            o.AddComponent<TrackWorldController>();
            Frames.Run(1);
            GameObject other = Make("other");
            EventBus.Broadcast(TrackEvents.PathSwitch, other, other);
            Assert.AreEqual(0, follower.switches);
            EventBus.Broadcast(TrackEvents.PathSwitch, o, other);
            EventBus.Broadcast(TrackEvents.PathSwitch, o, o);
            Assert.AreEqual(1, follower.switches);
            Assert.AreSame(other, follower.switchedTo);
        }

        [Test]
        public void EveryControllerHandsItsFollowerTheSameStepCallback()
        {
            GameObject a = Make("a");
            var followerA = a.AddComponent<RecordingPathFollower>();
            a.AddComponent<TrackWorldController>();
            GameObject b = Make("b");
            var followerB = b.AddComponent<RecordingPathFollower>();
            b.AddComponent<TrackWorldController>();
            Frames.Run(2);
            Assert.IsNotNull(followerA.lastCallback);
            Assert.AreSame(followerA.lastCallback, followerB.lastCallback);
            Assert.AreSame(TrackWorldController.SharedStepCallback, followerA.lastCallback);
        }

        // Five markers over a total of 100.
        [TestCase(0, 4)]
        [TestCase(10, 4)]
        [TestCase(20, 4)]
        [TestCase(21, 3)]
        [TestCase(60, 2)]
        [TestCase(100, 0)]
        [TestCase(150, 0)]
        public void MarkerForACount(int count, int index)
        {
            Assert.AreEqual(index, ProgressMarkers.MarkerIndex(count, 100, 5));
        }

        [Test]
        public void MarkersTakeTheControllersCountAsTotalAndLightOnProgress()
        {
            Controller(100);
            GameObject row = Make("row");
            var markers = row.AddComponent<ProgressMarkers>();
            var hidden = new GameObject[5];
            markers.markers = new ProgressMarker[5];
            for (int i = 0; i < 5; ++i)
            {
                hidden[i] = Make("hidden" + i);
                markers.markers[i] = new ProgressMarker { hiddenObject = hidden[i] };
            }
            Frames.Run(1);
            Assert.AreEqual(100, markers.total);
            EventBus.Broadcast(TrackEvents.CountProgress, 21, 100, row);
            for (int i = 0; i < 5; ++i)
                Assert.AreEqual(i != 3, hidden[i].activeSelf, "marker " + i);
        }

        [Test]
        public void AMarkerRowWithoutMarkersIgnoresProgress()
        {
            Controller(10);
            var markers = Make("row").AddComponent<ProgressMarkers>();
            Frames.Run(1);
            Assert.DoesNotThrow(() => EventBus.Broadcast(TrackEvents.CountProgress, 3, 10, markers.gameObject));
        }

        [Test]
        public void TheParentLinkFindsTheControllerOnItsParentOnce()
        {
            TrackWorldController controller = Controller(1);
            GameObject child = Make("child");
            child.transform.parent = controller.transform;
            var link = child.AddComponent<ParentComponentLink>();
            Assert.AreSame(controller, link.Linked);
            Assert.AreSame(controller, link.linked);
        }
    }
}
