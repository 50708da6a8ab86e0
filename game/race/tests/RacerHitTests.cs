using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RacerHitTests : TrackTest
    {
        RacerController racer;
        RacerLoadout loadout;
        EventLog log;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[20], new float[20]);
            racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            racer.gameObject.AddComponent<SphereCollider>();
            loadout = racer.GetComponent<RacerLoadout>();
            loadout.maxHealth = 10;
            loadout.health = 10;
            log = new EventLog(RacerController.ObstacleJumped, RacerController.ObstacleDucked,
                               RacerController.RacerCrashed, RacerController.ObstacleSmashed,
                               RacerController.RacerBumped);
        }

        [TearDown]
        public void End()
        {
            CollectableServices.Clear();
            PowerupServices.Clear();
        }

        void SendHit(bool jumpable, bool duckable, Collider obstacle = null)
        {
            EventBus.Broadcast(TrackInteractable.ObstacleHitEvent, racer.gameObject, jumpable, duckable, true,
                               obstacle, 25, "rock");
        }

        // What a reported obstacle ends in, by its flags and the racer's state.
        [TestCase(true, false, true, false, 0f, "jumped")]
        [TestCase(true, true, true, false, 0f, "jumped")]
        [TestCase(true, false, false, false, 1.0f, "passed")]
        [TestCase(true, false, false, false, 0.9f, "hit")]
        [TestCase(true, true, false, true, 1.0f, "ducked")]
        [TestCase(true, true, false, false, 1.0f, "hit")]
        [TestCase(false, true, false, true, 0f, "ducked")]
        [TestCase(false, true, true, false, 0f, "hit")]
        [TestCase(false, false, true, true, 5f, "hit")]
        public void AnObstacleIsAvoidedPassedOrHit(bool jumpable, bool duckable, bool jumping, bool ducking,
                                                    float rideHeight, string outcome)
        {
            racer.jumping = jumping;
            racer.ducking = ducking;
            racer.rideHeight = rideHeight;
            SendHit(jumpable, duckable);
            Assert.AreEqual(outcome == "jumped" ? 1 : 0, log.Count(RacerController.ObstacleJumped));
            Assert.AreEqual(outcome == "ducked" ? 1 : 0, log.Count(RacerController.ObstacleDucked));
            Assert.AreEqual(outcome == "hit" ? 1 : 0, log.Count(RacerController.RacerCrashed));
            Assert.AreEqual(outcome == "hit" ? 9 : 10, loadout.health);
            if (outcome == "jumped")
                Assert.AreEqual("rock", log.Of(RacerController.ObstacleJumped)[0].Get<string>(1));
        }

        [Test]
        public void AHitForAnotherRacerIsIgnored()
        {
            RacerController other = RaceFixture.MakeRacer(RacerTags.OpponentTag, "other");
            EventBus.Broadcast(TrackInteractable.ObstacleHitEvent, other.gameObject, false, false, true, null, 25, "x");
            Assert.AreEqual(1, log.Count(RacerController.RacerCrashed));
            Assert.AreEqual(10, loadout.health);
        }

        [TestCase(true, true, true, false, false)]
        [TestCase(true, true, false, true, false)]
        [TestCase(true, true, false, false, true)]
        [TestCase(false, false, true, true, true)]
        [TestCase(true, false, false, true, true)]
        [TestCase(false, true, false, true, false)]
        public void ANearMissCrashesUnlessTheRacerAvoidsIt(bool jumpable, bool duckable, bool jumping, bool ducking,
                                                           bool crashes)
        {
            racer.jumping = jumping;
            racer.ducking = ducking;
            EventBus.Broadcast(BreakableObstacle.ObstacleNearMiss, racer.gameObject, jumpable, duckable);
            Assert.AreEqual(crashes ? 1 : 0, log.Count(RacerController.RacerCrashed));
        }

        [Test]
        public void AProtectedRacerSmashesTheObstacleWithoutLosingHealth()
        {
            var obstacle = TestTrackLayers.MakeUnder<BreakableObstacle>("row", new Vector3(0f, 0f, 10f));
            Frames.Run(1);
            racer.StartInvulnerability(RacerController.HitProtection, 5f);
            Assert.IsTrue(racer.IsProtected());
            SendHit(false, false, obstacle.GetComponent<Collider>());
            Assert.AreEqual(10, loadout.health);
            Assert.AreEqual(0, log.Count(RacerController.RacerCrashed));
            Assert.AreEqual(1, log.Count(RacerController.ObstacleSmashed));
            Assert.IsTrue(obstacle.smashed);
        }

        [Test]
        public void AnUnprotectedHitCostsOneHealthAndSmashesTheObstacle()
        {
            var obstacle = TestTrackLayers.MakeUnder<BreakableObstacle>("row", new Vector3(0f, 0f, 10f));
            Frames.Run(1);
            SendHit(false, false, obstacle.GetComponent<Collider>());
            Assert.AreEqual(9, loadout.health);
            Assert.IsTrue(obstacle.smashed);
        }

        [Test]
        public void ADuringTheTutorialHitOnlyRestartsTheStep()
        {
            Tutorial.Current = new Tutorial();
            Tutorial.Active = true;
            var restarts = new EventLog(Tutorial.StepRestartEvent);
            SendHit(false, false);
            Assert.AreEqual(1, restarts.Count(Tutorial.StepRestartEvent));
            Assert.AreEqual(0, log.Count(RacerController.RacerCrashed));
            Assert.AreEqual(10, loadout.health);
        }

        static PowerupProjectile.ProjectileHit Report(GameObject victim, string kind, float strength)
        {
            return new PowerupProjectile.ProjectileHit
            {
                Victim = victim, Projectile = null, Kind = kind, KindValue = strength, AmountA = 0.1f, AmountB = 0.1f,
            };
        }

        [Test]
        public void AProjectileHitOnAShieldedRacerOnlyRemovesTheShield()
        {
            var shield = racer.gameObject.AddComponent<TestEffect>();
            shield.running = true;
            racer.shieldEffect = shield;
            EventBus.Broadcast(PowerupProjectile.ProjectileHitReport, Report(racer.gameObject, "RacerKind6", 3f));
            Assert.IsFalse(shield.running);
            Assert.AreEqual(0, log.Count(RacerController.RacerBumped));
            Assert.IsFalse(racer.mountSpinning);
            EventBus.Broadcast(PowerupProjectile.ProjectileHitReport, Report(racer.gameObject, "RacerKind1", 3f));
            Assert.AreEqual(1, log.Count(RacerController.RacerBumped));
        }

        [Test]
        public void ASpinOutLocksTheActionsUntilTheRacerRecovers()
        {
            EventBus.Broadcast(PowerupProjectile.ProjectileHitReport, Report(racer.gameObject, "RacerKind6", 0f));
            Assert.IsTrue(racer.mountSpinning);
            Assert.IsFalse(racer.canJump);
            Assert.IsTrue(Frames.RunUntil(() => !racer.mountSpinning, 50));
            Assert.IsTrue(racer.canJump && racer.canAct && racer.canChangeLane);
        }

        [Test]
        public void TwoAuraRacersTouchingBothLoseTheirAurasAndNeitherIsBumped()
        {
            RacerController other = RaceFixture.MakeRacer(RacerTags.OpponentTag, "other");
            Collider otherCollider = other.gameObject.AddComponent<SphereCollider>();
            racer.auraActive = true;
            other.auraActive = true;
            racer.OnRacerContact(otherCollider);
            Assert.IsFalse(racer.auraActive);
            Assert.IsFalse(other.auraActive);
            Assert.AreEqual(0, log.Count(RacerController.RacerBumped));
            racer.auraActive = true;
            racer.OnRacerContact(otherCollider);
            Assert.AreEqual(other.gameObject, log.Of(RacerController.RacerBumped)[0].Get<GameObject>(0));
            Assert.AreEqual(OpponentTuning.Instance.bumpSpeed, other.GetComponent<TestLaneFollower>().speed);
        }

        // A listed, not excluded collectable counts in content that counts,
        // outside a tutorial; the n-th one protects for the table's n-th time.
        [TestCase("gem", false, 2, true, false, true)]
        [TestCase("rock", false, 2, true, false, false)]
        [TestCase("gem", true, 2, true, false, false)]
        [TestCase("gem", false, 4, true, false, false)]
        [TestCase("gem", false, 2, false, false, false)]
        [TestCase("gem", false, 2, true, true, false)]
        public void ACollectableCountsOnlyWhenEveryConditionHolds(string item, bool excluded, int kind, bool counts,
                                                                  bool tutorial, bool counted)
        {
            var taken = new EventLog(RacerController.CollectableCounted);
            CollectableServices.IsListed = name => name == "gem";
            CollectableServices.IsExcluded = name => excluded;
            CollectableServices.CollectedCount = () => 2;
            CollectableServices.ProtectionByCount = new[] { 1f, 3f };
            PowerupServices.ContentRules = id => new RaceContentRules { kind = kind, countFlag = counts };
            if (tutorial)
                Tutorial.Current = new Tutorial();
            EventBus.Broadcast(RacerController.CollectableTaken, item);
            Assert.AreEqual(counted ? 1 : 0, taken.entries.Count);
            Assert.AreEqual(counted ? 3f : 0f,
                            racer.invulnerability[RacerController.CountedCollectableProtection].remaining);
        }
    }
}
