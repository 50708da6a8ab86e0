using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class BreakableObstacleTests : TrackTest
    {
        EventLog log;

        [SetUp]
        public void Begin()
        {
            log = new EventLog(TrackInteractable.ObstacleHitEvent, BreakableObstacle.ObstacleNearMiss,
                               BreakableObstacle.ObstacleHitRacer, TrackInteractable.InteractableLaunched,
                               TrackInteractable.GroupCollidersOffEvent);
        }

        // An obstacle at the origin facing +z, under its own parent.
        static BreakableObstacle MakeObstacle(string parentName = "row")
        {
            var obstacle = TestTrackLayers.MakeUnder<BreakableObstacle>(parentName, Vector3.zero);
            Frames.Run(1);
            return obstacle;
        }

        [Test]
        public void ARearObstacleIgnoresRacersFromTheFrontAndHitsOneFromBehindOnce()
        {
            BreakableObstacle obstacle = MakeObstacle();
            Assert.AreEqual(RacerTags.SensedTag, obstacle.tag);
            Assert.AreEqual(TestTrackLayers.Sensed, obstacle.gameObject.layer);
            Collider front = TestTrackLayers.MakeRacerBody(RacerTags.OpponentTag, new Vector3(0f, 0f, 5f));
            obstacle.OnTriggerEnter(front);
            Assert.AreEqual(0, obstacle.trackedRacers.Count, "dot above -0.5");

            Collider behind = TestTrackLayers.MakeRacerBody(RacerTags.PlayerTag, new Vector3(0f, 0f, -6f));
            obstacle.OnTriggerEnter(behind);
            Assert.AreEqual(1, obstacle.trackedRacers.Count);
            Assert.AreEqual(0, log.Count(TrackInteractable.ObstacleHitEvent), "6 units behind");
            Assert.AreEqual(1, log.Count(BreakableObstacle.ObstacleNearMiss), "within 8 units");
            behind.transform.position = new Vector3(0f, 0f, -3.5f);
            Frames.Run(3);
            Assert.AreEqual(0, log.Count(TrackInteractable.ObstacleHitEvent), "3.5 units behind");
            Assert.AreEqual(1, log.Count(BreakableObstacle.ObstacleNearMiss), "one near miss per racer");
            behind.transform.position = new Vector3(0f, 0f, -3f);
            Frames.Run(3);
            Assert.AreEqual(1, log.Count(TrackInteractable.ObstacleHitEvent));
            Assert.AreEqual(1, log.Count(BreakableObstacle.ObstacleHitRacer));
            EventPayload hit = log.Of(TrackInteractable.ObstacleHitEvent)[0];
            Assert.AreEqual(7, hit.Count);
            Assert.AreEqual(behind.gameObject, hit.Get<GameObject>(0));
            Assert.AreEqual(25, hit.Get<int>(5));
            Assert.AreEqual("row", hit.Get<string>(6));
            Assert.IsTrue(obstacle.wasHit);
        }

        // A racer destroyed inside the volume is forgotten; only one the
        // obstacle never hit is a fault worth an error.
        [TestCase(true, 0)]
        [TestCase(false, 1)]
        public void ARacerDestroyedWhileTrackedIsForgottenAndAnErrorOnlyWhenNeverHit(bool hitFirst, int errors)
        {
            BreakableObstacle obstacle = MakeObstacle();
            Collider racer = TestTrackLayers.MakeRacerBody(RacerTags.OpponentTag, new Vector3(0f, 0f, -6f));
            obstacle.OnTriggerEnter(racer);
            Assert.AreEqual(1, obstacle.trackedRacers.Count);
            if (hitFirst)
            {
                racer.transform.position = new Vector3(0f, 0f, -3f);
                Frames.Run(2);
                Assert.AreEqual(1, log.Count(BreakableObstacle.ObstacleHitRacer));
            }
            Object.DestroyImmediate(racer.gameObject);
            LogProbe.LogStart();
            try
            {
                Frames.Run(2);
                int logged = 0;
                for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                    if (LogProbe.LogEntryType(i) == (int)LogType.Error &&
                        LogProbe.LogEntryMessage(i).Contains("a tracked racer has no transform"))
                        ++logged;
                Assert.AreEqual(errors, logged);
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.AreEqual(0, obstacle.trackedRacers.Count);
        }

        [Test]
        public void CrossingTheCentrePlaneHitsAndTheShortReportHasNoDamage()
        {
            BreakableObstacle obstacle = MakeObstacle();
            obstacle.shortHitReport = true;
            obstacle.reportFlag1 = true;
            Collider racer = TestTrackLayers.MakeRacerBody(RacerTags.PlayerTag, new Vector3(20f, 0f, -20f));
            obstacle.OnTriggerEnter(racer);
            racer.transform.position = new Vector3(20f, 0f, 0.5f);
            Frames.Run(2);
            Assert.AreEqual(0, log.Count(BreakableObstacle.ObstacleNearMiss));
            EventPayload hit = log.Of(TrackInteractable.ObstacleHitEvent)[0];
            Assert.AreEqual(6, hit.Count);
            Assert.IsTrue(hit.Get<bool>(1));
            Assert.AreEqual("row", hit.Get<string>(5));
        }

        [Test]
        public void ARacerThatLeavesBeforeEitherConditionNeverHits()
        {
            BreakableObstacle obstacle = MakeObstacle();
            Collider racer = TestTrackLayers.MakeRacerBody(RacerTags.PlayerTag, new Vector3(0f, 0f, -20f));
            obstacle.OnTriggerEnter(racer);
            obstacle.OnTriggerExit(racer);
            racer.transform.position = new Vector3(0f, 0f, 1f);
            Frames.Run(3);
            Assert.AreEqual(0, log.Count(TrackInteractable.ObstacleHitEvent));
        }

        [Test]
        public void ARacerDestroyedWhileTrackedIsDroppedFromTheRecords()
        {
            BreakableObstacle obstacle = MakeObstacle();
            Collider racer = TestTrackLayers.MakeRacerBody(RacerTags.OpponentTag, new Vector3(0f, 0f, -20f));
            obstacle.OnTriggerEnter(racer);
            Object.Destroy(racer.gameObject);
            Frames.Run(3);
            Assert.AreEqual(0, obstacle.trackedRacers.Count);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "BreakableObstacle"));
        }

        [Test]
        public void ATutorialHitRepeatsEveryFrame()
        {
            Tutorial.Current = new Tutorial();
            BreakableObstacle obstacle = MakeObstacle();
            Collider racer = TestTrackLayers.MakeRacerBody(RacerTags.PlayerTag, new Vector3(0f, 0f, -2f));
            obstacle.OnTriggerEnter(racer);
            Frames.Run(2);
            Assert.AreEqual(3, log.Count(TrackInteractable.ObstacleHitEvent));
        }

        [Test]
        public void SmashingWithoutPiecesLaunchesTwiceAndSwitchesTheGroupOff()
        {
            BreakableObstacle obstacle = MakeObstacle();
            obstacle.Smash(Vector3.right, 0);
            Assert.AreEqual(2, log.Count(TrackInteractable.InteractableLaunched));
            Assert.AreSame(obstacle.gameObject, obstacle.launchSource);
            Assert.IsTrue(obstacle.smashed);
            Assert.AreEqual(obstacle.transform.parent.gameObject,
                            log.Of(TrackInteractable.GroupCollidersOffEvent)[0].Get<GameObject>(0));
            Assert.IsFalse(obstacle.GetComponent<Collider>().enabled);
        }

        [Test]
        public void RegisteredPiecesFlyOrHideByMode()
        {
            BreakableObstacle obstacle = MakeObstacle();
            // The pieces' group sits beside the obstacle under the same parent.
            GameObject group = RaceFixture.Make(BreakablePiece.PieceGroupName);
            group.transform.parent = obstacle.transform.parent;
            GameObject flying = RaceFixture.Make("flying");
            flying.transform.parent = group.transform;
            var flyer = flying.AddComponent<BreakablePiece>();
            flyer.modeSpecific = true;
            flyer.launchMode = 0;
            GameObject other = RaceFixture.Make("other");
            other.transform.parent = group.transform;
            other.AddComponent<BreakablePiece>();
            Frames.Run(1);
            Assert.AreEqual(2, obstacle.pieces.Count);
            obstacle.Smash(Vector3.forward, 1);
            Assert.IsTrue(flying.activeSelf, "flies first");
            Assert.IsFalse(other.activeSelf);
            Assert.IsFalse(obstacle.gameObject.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => !flying.activeSelf, 150));
        }

        // A copy of an obstacle whose pieces have registered (a section laid
        // from its template) holds each of its own pieces once: the list it
        // was copied with and their registration as they start name the same.
        [Test]
        public void ACopiedObstacleHoldsEachOfItsPiecesOnce()
        {
            BreakableObstacle obstacle = MakeObstacle();
            GameObject group = RaceFixture.Make(BreakablePiece.PieceGroupName);
            group.transform.parent = obstacle.transform.parent;
            GameObject half = RaceFixture.Make("half");
            half.transform.parent = group.transform;
            half.AddComponent<BreakablePiece>();
            Frames.Run(1);
            Assert.AreEqual(1, obstacle.pieces.Count);

            var copy = (GameObject)Object.Instantiate(obstacle.transform.parent.gameObject);
            Frames.Run(1);
            BreakableObstacle copied = copy.GetComponentInChildren<BreakableObstacle>();
            BreakablePiece copiedPiece = copy.GetComponentInChildren<BreakablePiece>();
            Assert.AreNotSame(obstacle, copied);
            CollectionAssert.AreEqual(new[] { copiedPiece }, copied.pieces);
            CollectionAssert.AreEqual(new[] { half.GetComponent<BreakablePiece>() }, obstacle.pieces);
            Object.Destroy(copy);
        }

        // A smashable obstacle pushed into another smashes it within its cone:
        // narrow ones (x extent up to 2.5) above cosine 0.75, wide ones above 0.25.
        [TestCase(5f, 0.8f, true)]
        [TestCase(5f, 0.7f, false)]
        [TestCase(8f, 0.3f, true)]
        [TestCase(8f, 0.2f, false)]
        public void AChainSmashNeedsTheOtherWithinTheCone(float width, float cosine, bool smashes)
        {
            BreakableObstacle pusher = MakeObstacle("pusherRow");
            pusher.GetComponent<BoxCollider>().size = new Vector3(width, 1f, 1f);
            pusher.gameObject.layer = TestTrackLayers.Smashable;
            float sine = Mathf.Sqrt(1f - cosine * cosine);
            BreakableObstacle target = TestTrackLayers.MakeUnder<BreakableObstacle>(
                "targetRow", new Vector3(sine * 4f, 0f, -cosine * 4f));
            Frames.Run(1);
            pusher.OnTriggerEnter(target.GetComponent<Collider>());
            Assert.AreEqual(smashes, target.smashed);
        }
    }
}
