using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class AxisTrackerTests : RaceTest
    {
        [TearDown]
        public void End()
        {
            PathAxisTracker.MainPathExists = () =>
                RaceServices.Streamer != null && RaceServices.Streamer.LoadedSegmentCount > 0;
        }

        // (axis, invert, offset, max travel, percent, local z, expected slide)
        [TestCase(2, false, 1f, 10f, 100f, 4f, 0f, 0f, 3f)]
        [TestCase(2, true, 1f, 10f, 100f, -4f, 0f, 0f, 5f)]
        [TestCase(0, false, 0f, 10f, 50f, 8f, 4f, 0f, 0f)]
        [TestCase(1, false, 0f, 2f, 100f, 8f, 0f, 2f, 0f)]
        [TestCase(2, false, 5f, 10f, 100f, 1f, 0f, 0f, 0f)]
        [TestCase(3, false, 0f, 10f, 100f, 5f, 0f, 0f, 0f)]
        [TestCase(-1, true, 0f, 10f, 100f, -5f, 0f, 0f, 0f)]
        public void TheSlideMovesOnlyTheTrackedAxisWithinItsTravel(int axis, bool invert, float offset, float max,
                                                                   float percent, float z, float x, float y, float expectedZ)
        {
            var tracker = RaceFixture.Make("tracker").AddComponent<AxisTracker>();
            tracker.axis = axis;
            tracker.invert = invert;
            tracker.axisOffset = offset;
            tracker.maxTravel = max;
            tracker.travelPercent = percent;
            Assert.AreEqual(new Vector3(x, y, expectedZ), tracker.SlideFor(z));
        }

        AxisTracker MakeTracker<T>(out GameObject root) where T : AxisTracker
        {
            root = RaceFixture.Make("racer root");
            root.transform.position = new Vector3(0f, 0f, -6f);
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.transform.parent = root.transform;
            racer.transform.localPosition = new Vector3(0f, 0f, 3f);
            var tracker = RaceFixture.Make("tracker").AddComponent<T>();
            GameObject part = RaceFixture.Make("part");
            part.transform.parent = tracker.transform;
            part.transform.localPosition = new Vector3(0f, 1.5f, 0f);
            tracker.movingPart = part.transform;
            tracker.axis = 2;
            tracker.maxTravel = 10f;
            return tracker;
        }

        [Test]
        public void TheTrackerFollowsTheRootOfThePlayersRacer()
        {
            GameObject root;
            AxisTracker tracker = MakeTracker<AxisTracker>(out root);
            Frames.Run(5);
            Assert.AreSame(root.transform, tracker.target, "the topmost ancestor");
            Frames.Run(15);
            Assert.AreEqual(new Vector3(0f, 0f, 6f), tracker.movingPart.localPosition);
            root.transform.position = new Vector3(0f, 0f, -20f);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(0f, 0f, 10f), tracker.movingPart.localPosition, "clamped to the travel");
        }

        [Test]
        public void ARacerRemovedWhileTrackedLeavesThePartWhereItWas()
        {
            GameObject root;
            AxisTracker tracker = MakeTracker<AxisTracker>(out root);
            Frames.Run(3);
            Object.Destroy(root);
            Frames.Run(20);
            Assert.AreEqual(new Vector3(0f, 0f, 6f), tracker.movingPart.localPosition);
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""));
        }

        [Test]
        public void APathBoundTrackerWaitsForTheMainPath()
        {
            bool path = false;
            PathAxisTracker.MainPathExists = () => path;
            GameObject root;
            var tracker = (PathAxisTracker)MakeTracker<PathAxisTracker>(out root);
            Frames.Run(30);
            Assert.AreEqual(1.5f, tracker.heightOffset);
            Assert.IsFalse(tracker.pathReady);
            Assert.AreEqual(new Vector3(0f, 0f, 6f), tracker.movingPart.localPosition, "placed once by the acquisition");
            root.transform.position = new Vector3(0f, 0f, -2f);
            Frames.Run(2);
            Assert.AreEqual(new Vector3(0f, 0f, 6f), tracker.movingPart.localPosition, "not following yet");
            path = true;
            Frames.Run(2);
            Assert.IsTrue(tracker.pathReady);
            Assert.AreEqual(new Vector3(0f, 0f, 2f), tracker.movingPart.localPosition);
        }
    }
}
