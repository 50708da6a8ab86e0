using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SurfaceZoneTests : RaceTest
    {
        [SetUp]
        public void Begin()
        {
            Frames.Run(1);
        }

        static T MakeZone<T>(string name, Vector3 b) where T : SurfaceZone
        {
            GameObject go = RaceFixture.Make(name);
            new GameObject(SurfaceZone.AnchorAName).transform.parent = go.transform;
            var anchorB = new GameObject(SurfaceZone.AnchorBName);
            anchorB.transform.parent = go.transform;
            anchorB.transform.localPosition = b;
            go.AddComponent<BoxCollider>();
            return go.AddComponent<T>();
        }

        static SurfaceZoneTracker MakeTracker(Vector3 position)
        {
            GameObject go = RaceFixture.Make("tracker");
            go.transform.position = position;
            return go.AddComponent<SurfaceZoneTracker>();
        }

        [Test]
        public void ABaseZoneStandsAtBsHeightPlusItsLiftAndTheExtra()
        {
            var zone = MakeZone<SurfaceZone>("platform", new Vector3(3f, 2f, 5f));
            zone.Measure(true);
            Assert.AreEqual(3.25f, zone.GetSurfaceHeight(MakeTracker(Vector3.zero), 0.5f), 1e-5f);
            Assert.AreEqual(0f, zone.localB.x);
        }

        [Test]
        public void ALatchedMeasureHoldsForTheZonesLife()
        {
            var zone = MakeZone<SurfaceZone>("platform", new Vector3(0f, 2f, 5f));
            zone.Measure(true);
            zone.transform.FindChild(SurfaceZone.AnchorBName).localPosition = new Vector3(0f, 4f, 5f);
            zone.Measure(true);
            zone.Remeasure();
            Assert.AreEqual(2f, zone.worldDelta.y, 1e-5f);
        }

        [TestCase(-1f, 0f)]
        [TestCase(5f, 2f)]
        [TestCase(20f, 4f)]
        public void ARampRisesFromAToBWithItsLift(float z, float expected)
        {
            var ramp = MakeZone<RampSurfaceZone>("ramp", new Vector3(0f, 2f, 10f));
            ramp.Measure(true);
            Assert.IsNotNull(ramp.triggerBox);
            Assert.AreEqual(RampSurfaceZone.RampTriggerName, ramp.triggerBox.name);
            float height = ramp.GetSurfaceHeight(MakeTracker(new Vector3(0f, 0f, z)), 0.5f);
            Assert.AreEqual(expected, height, 1e-4f);
        }

        [Test]
        public void ARampNearThePlayerAtTheRaceStartHidesItself()
        {
            var near = MakeZone<RampSurfaceZone>("ramp near", new Vector3(0f, 1f, 4f));
            var far = MakeZone<RampSurfaceZone>("ramp far", new Vector3(0f, 1f, 4f));
            far.transform.position = new Vector3(0f, 0f, 50f);
            near.Remeasure();
            far.Remeasure();
            RaceFixture.Session.player = RaceFixture.Make("player");
            RaceFixture.Session.player.transform.position = new Vector3(0f, 0f, 3f);
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.IsFalse(near.gameObject.activeSelf);
            Assert.IsTrue(far.gameObject.activeSelf);
        }

        [Test]
        public void AFollowerContactWithTheRampsTriggerLatchesItAndTakesTheContactPoint()
        {
            var ramp = MakeZone<RampSurfaceZone>("ramp", new Vector3(0f, 2f, 10f));
            ramp.Remeasure();
            Assert.IsFalse(ramp.measured);
            var other = new FollowerContact { touched = RaceFixture.Make("other"), point = new Vector3(0f, 0f, 5f) };
            EventBus.Broadcast(RaceEvents.FollowerContact, other);
            Assert.IsTrue(other.end);
            var contact = new FollowerContact { touched = ramp.triggerBox.gameObject, point = new Vector3(3f, 7f, 2.5f) };
            EventBus.Broadcast(RaceEvents.FollowerContact, contact);
            Assert.IsTrue(ramp.measured);
            Assert.AreEqual(0.25f, ramp.rampFraction, 1e-4f);
            Assert.IsFalse(contact.end);
        }

        [Test]
        public void ACollapsingZoneSinksFasterWithEveryQuery()
        {
            var zone = MakeZone<CollapsingSurfaceZone>("collapse", Vector3.zero);
            SurfaceZoneTracker tracker = MakeTracker(Vector3.zero);
            Assert.AreEqual(0.02f, Time.deltaTime, 1e-6f);
            Assert.AreEqual(-0.02f, zone.GetSurfaceHeight(tracker, 0f), 1e-5f);
            Assert.AreEqual(-0.06f, zone.GetSurfaceHeight(tracker, 0f), 1e-5f);
            Assert.AreEqual(-0.12f, zone.GetSurfaceHeight(tracker, 0f), 1e-5f);
        }

        [Test]
        public void EnteringASurfaceTwiceKeepsOneEntryAndAnUntrackedExitChangesNothing()
        {
            var zone = MakeZone<SurfaceZone>("Platform Zone", new Vector3(0f, 1f, 5f));
            SurfaceZoneTracker tracker = MakeTracker(Vector3.zero);
            Collider collider = zone.GetComponent<Collider>();
            tracker.OnTriggerEnter(collider);
            tracker.OnTriggerEnter(collider);
            Assert.AreEqual(1, tracker.surfaces.Count);
            Assert.IsTrue(zone.measured);
            tracker.OnTriggerExit(RaceFixture.Make("other").AddComponent<BoxCollider>());
            Assert.AreEqual(1, tracker.surfaces.Count);
            tracker.OnTriggerExit(collider);
            Assert.AreEqual(0, tracker.surfaces.Count);
        }

        [Test]
        public void OnASurfaceTheHeightFollowsIt()
        {
            var zone = MakeZone<SurfaceZone>("platform", new Vector3(0f, 1f, 5f));
            SurfaceZoneTracker tracker = MakeTracker(Vector3.zero);
            tracker.OnTriggerEnter(zone.GetComponent<Collider>());
            bool landed;
            float surfaceHeight;
            Assert.AreEqual(1.75f, tracker.FixedStep(out landed, out surfaceHeight), 1e-5f);
            Assert.AreEqual(1.75f, surfaceHeight, 1e-5f);
            Assert.IsFalse(landed);
        }

        [Test]
        public void AFallingRacerStopsExactlyAtTheGroundAndNeverBelowIt()
        {
            SurfaceZoneTracker tracker = MakeTracker(Vector3.zero);
            tracker.height = 1f;
            tracker.gravityOn = true;
            bool landed;
            float surfaceHeight;
            float previous = 1f;
            float lastDrop = 0f;
            for (int i = 0; i < 100 && tracker.height > 0f; ++i)
            {
                float result = tracker.FixedStep(out landed, out surfaceHeight);
                Assert.GreaterOrEqual(result, 0f);
                float drop = previous - tracker.height;
                if (tracker.height > 0f)
                    Assert.Greater(drop, lastDrop);
                lastDrop = drop;
                previous = tracker.height;
            }
            tracker.FixedStep(out landed, out surfaceHeight);
            Assert.AreEqual(0f, tracker.height);
            Assert.AreEqual(0f, tracker.fallSpeed);
        }

        [Test]
        public void TheReturnedHeightIsNeverBelowTheGroundHeight()
        {
            SurfaceZoneTracker tracker = MakeTracker(Vector3.zero);
            tracker.groundHeight = 1.5f;
            bool landed;
            float surfaceHeight;
            Assert.AreEqual(1.5f, tracker.FixedStep(out landed, out surfaceHeight));
        }

        [Test]
        public void LeavingARampStartsARideThatRisesThenFallsBackToTheLane()
        {
            var ramp = MakeZone<RampSurfaceZone>("ramp", new Vector3(0f, 0.1f, 1f));
            SurfaceZoneTracker tracker = MakeTracker(Vector3.zero);
            Collider collider = ramp.GetComponent<Collider>();
            tracker.OnTriggerEnter(collider);
            Assert.IsTrue(tracker.IsOnTriggeredSurface());
            tracker.OnTriggerExit(collider);
            Assert.IsTrue(tracker.riding);
            bool landed;
            float surfaceHeight;
            tracker.FixedStep(out landed, out surfaceHeight);
            Assert.Greater(tracker.height, 0f);
            for (int i = 0; i < 500 && tracker.riding; ++i)
                tracker.FixedStep(out landed, out surfaceHeight);
            Assert.IsFalse(tracker.riding);
            Assert.AreEqual(0f, tracker.height);
        }
    }
}
