using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A racer over a zone whose piece goes from under it (the road laid
    // anew under the racers) gets no exit: it is off the zone all the same.
    [TestFixture]
    public class SurfaceZoneTrackerTests : RaceTest
    {
        [SetUp]
        public void Begin()
        {
            Frames.Run(1);
        }

        static T MakeZone<T>(string name, GameObject piece) where T : SurfaceZone
        {
            GameObject go = RaceFixture.Make(name);
            go.transform.parent = piece.transform;
            new GameObject(SurfaceZone.AnchorAName).transform.parent = go.transform;
            var anchorB = new GameObject(SurfaceZone.AnchorBName);
            anchorB.transform.parent = go.transform;
            anchorB.transform.localPosition = new Vector3(0f, 2f, 10f);
            go.AddComponent<BoxCollider>();
            return go.AddComponent<T>();
        }

        [TestCase("ramp")]
        [TestCase("platform")]
        public void AZoneDestroyedUnderTheRacerIsLeft(string kind)
        {
            GameObject piece = RaceFixture.Make("old piece");
            SurfaceZone zone = kind == "ramp" ? MakeZone<RampSurfaceZone>("ramp", piece) : MakeZone<SurfaceZone>("platform", piece);
            var tracker = RaceFixture.Make("racer").AddComponent<SurfaceZoneTracker>();
            tracker.OnTriggerEnter(zone.GetComponent<Collider>());
            Assert.IsTrue(tracker.HasSurfaces());
            Assert.AreEqual(kind == "ramp" ? piece : null, tracker.GetTriggeredSurfaceValue());

            Object.Destroy(piece);
            Frames.Run(1);

            Assert.IsNull(tracker.GetTriggeredSurfaceValue());
            Assert.IsFalse(tracker.IsOnTriggeredSurface());
            Assert.IsNull(tracker.GetCurrentSurface());
            Assert.IsFalse(tracker.HasSurfaces());
            bool landed;
            float surfaceHeight;
            tracker.FixedStep(out landed, out surfaceHeight);
            tracker.OnTriggerExit(RaceFixture.Make("other").AddComponent<BoxCollider>());
            Assert.AreEqual(0, tracker.surfaces.Count);
        }
    }
}
