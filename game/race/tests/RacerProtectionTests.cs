using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RacerProtectionTests : RaceTest
    {
        RacerController racer;
        RacerLoadout loadout;
        float timeScale;
        float fixedStep;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[20], new float[20]);
            racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            loadout = racer.GetComponent<RacerLoadout>();
            loadout.maxHealth = 10;
            loadout.health = 10;
            timeScale = Time.timeScale;
            fixedStep = Time.fixedDeltaTime;
        }

        [TearDown]
        public void End()
        {
            Time.timeScale = timeScale;
            Time.fixedDeltaTime = fixedStep;
        }

        float Left(int kind)
        {
            return racer.invulnerability[kind].remaining;
        }

        [Test]
        public void InvulnerabilityOfNoTimeDoesNothingAndARunningKindIsOnlyExtended()
        {
            racer.StartInvulnerability(2, 0f);
            Assert.IsFalse(racer.HasActiveInvulnerability());
            racer.StartInvulnerability(2, 1f);
            Frames.Run(5);
            float spent = 1f - Left(2);
            Assert.Greater(spent, 0f);
            racer.StartInvulnerability(2, 3f);
            Assert.AreEqual(3f, Left(2));
            Frames.Run(5);
            Assert.AreEqual(spent, 3f - Left(2), 1e-4f, "one routine counts the kind down");
            Assert.IsTrue(racer.IsProtected());
            Assert.Throws<System.IndexOutOfRangeException>(() => racer.StartInvulnerability(7, 1f));
        }

        [Test]
        public void TheTimerRunsOutAndTheModelIsShownAgain()
        {
            var part = new GameObject("part");
            part.transform.parent = racer.transform;
            part.AddComponent<ModelPart>();
            racer.StartInvulnerability(4, 0.2f);
            Frames.Run(3);
            Assert.IsTrue(racer.blinking);
            Assert.IsTrue(Frames.RunUntil(() => !racer.HasActiveInvulnerability() && !racer.blinking, 100));
            Assert.IsTrue(part.activeSelf);
        }

        [Test]
        public void TheFinishShowsAHiddenModel()
        {
            var part = new GameObject("part");
            part.transform.parent = racer.transform;
            part.AddComponent<ModelPart>();
            racer.SetModelPartsVisible(false);
            racer.finished = true;
            var lane = racer.GetComponent<TestLaneFollower>();
            Assert.IsTrue(Frames.RunUntil(() => lane.stopped, 10));
            Assert.IsTrue(part.activeSelf);
        }

        [Test]
        public void WhilePausedProtectionCountsOnButTheTimedPowerupWaits()
        {
            float[] bonus = new float[20];
            bonus[RacerController.TimedADefinitionStat] = 0.2f;
            DefinitionRecord.Instance.Initialise(new float[20], bonus);
            var log = new EventLog(RacerEvents.TimedPowerupAStarted, RacerEvents.TimedEffectStopped);
            racer.StartInvulnerability(RacerController.PickupProtection, 0.2f);
            racer.StartTimedPowerupA();
            RaceFixture.Session.paused = true;
            Assert.IsTrue(Frames.RunUntil(() => !racer.HasActiveInvulnerability(), 100));
            Frames.Run(30);
            Assert.AreEqual(0.2f, racer.timedPowerupLeft, 0.05f);
            Assert.AreEqual(0, log.Count(RacerEvents.TimedEffectStopped));
            RaceFixture.Session.paused = false;
            Assert.IsTrue(Frames.RunUntil(() => log.Count(RacerEvents.TimedEffectStopped) == 1, 100));
            Assert.AreEqual(1, log.Count(RacerEvents.TimedPowerupAStarted));
        }

        [Test]
        public void ABoostingRacersProtectionNeverHidesItsModel()
        {
            var part = new GameObject("part");
            part.transform.parent = racer.transform;
            part.AddComponent<ModelPart>();
            racer.boosting = true;
            racer.StartInvulnerability(RacerController.HitProtection, 0.3f);
            for (int frame = 0; frame < 10; ++frame)
            {
                Assert.IsTrue(part.activeSelf);
                Frames.Run(1);
            }
        }

        [Test]
        public void TimedAndSavedPickupsLeaveComputerRacersAloneButTheirEventStillGoesOut()
        {
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            var log = new EventLog(RacerEvents.TimedPowerupAStarted, RacerEvents.TimedPowerupBStarted,
                                   RacerEvents.PickupSaved, RacerEvents.PickupEventB);
            int counterB = SaveManager.Data.counterB;
            foreach (int index in new[] { 3, 4, 5, 8 })
                opponent.GrantPickup(RacerController.PickupNames[index]);
            Frames.Run(2);
            Assert.AreEqual(0, log.Count(RacerEvents.TimedPowerupAStarted) + log.Count(RacerEvents.TimedPowerupBStarted) +
                                   log.Count(RacerEvents.PickupSaved));
            Assert.AreEqual(1, log.Count(RacerEvents.PickupEventB));
            Assert.AreEqual(counterB, SaveManager.Data.counterB);
        }

        // Health, shield points, the hit, and what follows.
        [TestCase(5, 0, 6, -1, true)]
        [TestCase(5, 0, 5, 0, false)]
        [TestCase(10, 3, 5, 8, false)]
        public void AHitCostsHealthAfterTheShieldPointsAndBelowZeroKnocksOut(int health, int shieldPoints, int hit,
                                                                          int left, bool knockedOut)
        {
            var log = new EventLog(RacerEvents.HealthChanged, RacerEvents.RacerKnockedOut, RacerEvents.RacerHurt,
                                   RacerEvents.RacerDied);
            loadout.health = health;
            loadout.statusF = shieldPoints;
            racer.TakeDamage(hit, null);
            Assert.AreEqual(left, loadout.health);
            Assert.AreEqual(0, loadout.statusF);
            Assert.AreEqual(1, log.Count(RacerEvents.HealthChanged));
            Assert.AreEqual(knockedOut ? 1 : 0, log.Count(RacerEvents.RacerKnockedOut));
            Assert.AreEqual(knockedOut ? 1 : 0, log.Count(RacerEvents.RacerDied));
            Assert.AreEqual(knockedOut ? 0 : 1, log.Count(RacerEvents.RacerHurt));
            Assert.AreEqual(!knockedOut, Left(RacerController.HitProtection) > 0f);
        }

        [Test]
        public void AKnockedOutRacerIsNotKnockedOutAgainUntilItsHealthIsBack()
        {
            var log = new EventLog(RacerEvents.HealthChanged, RacerEvents.RacerKnockedOut, RacerEvents.RacerDied);
            loadout.health = 0;
            racer.TakeDamage(1, null);
            racer.TakeDamage(1, null);
            Assert.AreEqual(-1, loadout.health);
            Assert.AreEqual(1, log.Count(RacerEvents.RacerDied));
            Assert.AreEqual(1, log.Count(RacerEvents.RacerKnockedOut));
            Assert.AreEqual(1, log.Count(RacerEvents.HealthChanged));
            loadout.RefreshStats();
            loadout.health = 0;
            racer.TakeDamage(1, null);
            Assert.AreEqual(2, log.Count(RacerEvents.RacerDied), "a continued racer can be knocked out again");
        }

        [Test]
        public void AHeldPowerupChargeAbsorbsTheHitAndTheSecondChargePaysUntilEmpty()
        {
            var log = new EventLog(RacerEvents.PowerupChargeEmpty, RacerEvents.HealthChanged);
            loadout.statusC = 1;
            racer.TakeDamage(3, null);
            Assert.AreEqual(10, loadout.health);
            Assert.AreEqual(1, loadout.statusC);
            loadout.statusC = 0;
            loadout.statusA = 4;
            racer.TakeDamage(2, null);
            racer.TakeDamage(2, null);
            Assert.AreEqual(0, loadout.statusA);
            Assert.AreEqual(1, log.Count(RacerEvents.PowerupChargeEmpty));
            Assert.AreEqual(0, log.Count(RacerEvents.HealthChanged));
            Assert.AreEqual(10, loadout.health);
        }

        [Test]
        public void HealingStopsAtTheMaximumAndStillAnnouncesTheChange()
        {
            var log = new EventLog(RacerEvents.HealthChanged);
            loadout.health = 8;
            racer.Heal(3);
            Assert.AreEqual(10, loadout.health);
            Assert.AreEqual(RacerController.HealReason, log.Of(RacerEvents.HealthChanged)[0].Get<string>(1));
        }

        [Test]
        public void SlowMotionDividesOnceAndIsUndoneOnceAlsoWhenTheRacerIsDestroyed()
        {
            racer.ExitSlowMotion();
            Assert.AreEqual(timeScale, Time.timeScale);
            racer.EnterSlowMotion();
            racer.EnterSlowMotion();
            Assert.AreEqual(timeScale / 4f, Time.timeScale, 1e-6f);
            Assert.AreEqual(fixedStep / 4f, Time.fixedDeltaTime, 1e-6f);
            racer.ExitSlowMotion();
            racer.ExitSlowMotion();
            Assert.AreEqual(timeScale, Time.timeScale, 1e-6f);
            Assert.AreEqual(fixedStep, Time.fixedDeltaTime, 1e-6f);

            racer.EnterSlowMotion();
            Object.Destroy(racer.gameObject);
            Frames.Run(1);
            Assert.AreEqual(timeScale, Time.timeScale, 1e-6f);
            Assert.AreEqual(fixedStep, Time.fixedDeltaTime, 1e-6f);
        }

        [Test]
        public void AShieldPickupRunsTheShieldAndItsBreakClearsTheFirstCharge()
        {
            var child = new GameObject("shield");
            child.transform.parent = racer.transform;
            ShieldEffect shield = child.AddComponent<ShieldEffect>();
            shield.owner = racer.gameObject;
            racer.shieldEffect = shield;
            loadout.statusC = 2;
            racer.GrantPickup("shield");
            Assert.IsTrue(shield.isRunning);
            Assert.IsTrue(racer.IsProtected());
            shield.Deactivate();
            Assert.AreEqual(0, loadout.statusC);
            Assert.Greater(Left(RacerController.BrokenShieldProtection), 0f);
        }

        [Test]
        public void APickupNameOutsideTheTableDoesNothingAndTheChargePickupRefills()
        {
            var log = new EventLog(ChargeMeter.GrantCharge, RacerEvents.PickupCounted, RacerEvents.PickupEventA);
            racer.GrantPickup("unknown");
            Frames.Run(2);
            Assert.AreEqual(0, log.entries.Count);
            racer.GrantPickup("charge");
            Assert.AreEqual(1, loadout.stat2);
            Assert.AreSame(racer.gameObject, log.Of(ChargeMeter.GrantCharge)[0].Get<GameObject>(0));
            Assert.AreEqual(1, log.Count(RacerEvents.PickupCounted));
        }

        [Test]
        public void AFullReleaseRunsTheAuraAndItsEndProtectsTheRacer()
        {
            var aura = RaceFixture.Make("aura").AddComponent<TestEffect>();
            racer.auraEffect = aura;
            EventBus.Broadcast(ChargeMeter.FullReleaseStarted, racer.gameObject);
            Assert.IsTrue(racer.hitShield);
            Assert.IsTrue(racer.auraActive);
            Assert.IsTrue(aura.running);
            EventBus.Broadcast(ChargeMeter.FullReleaseEnded, racer.gameObject, racer.tag);
            Assert.IsFalse(racer.hitShield);
            Assert.IsFalse(racer.auraActive);
            Assert.IsFalse(aura.running);
            Assert.Greater(Left(RacerController.AuraProtection), 0f);
        }

        [Test]
        public void AnOpponentKnockedOutByDamageStopsIsHandedOverAndRemoved()
        {
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            EventBus.Broadcast(RacerEvents.RacerKnockedOut, opponent.gameObject, RacerController.DamageReason);
            TestLaneFollower follower = opponent.GetComponent<TestLaneFollower>();
            Assert.AreEqual(0f, follower.speed);
            Assert.IsTrue(follower.speedLocked);
            CollectionAssert.Contains(RaceFixture.Flow.knockedOut, opponent.gameObject);
            Frames.Run(1);
            Assert.IsTrue(opponent == null);
            Assert.IsFalse(racer.GetComponent<TestLaneFollower>().speedLocked);
        }

        [Test]
        public void TheSuperAuraRunsForTheSecondsOfTheOwnedItemCountThenProtects()
        {
            var log = new EventLog(TimedEffect.EffectStarted, RacerEvents.SuperAuraEnded);
            var perks = new float[20];
            perks[RacerController.SuperAuraDefinitionStat] = 0.1f;
            DefinitionRecord.Instance.Initialise(perks, new float[20]);
            var aura = new GameObject("aura");
            aura.transform.parent = racer.transform;
            racer.auraEffect = aura.AddComponent<AuraEffect>();
            racer.StartSuperAura();
            Assert.IsTrue(racer.auraActive);
            Assert.IsTrue(racer.magnetActive);
            Assert.AreEqual(0.1f, log.Of(TimedEffect.EffectStarted)[0].Get<float>(2), 1e-5f);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(RacerEvents.SuperAuraEnded) == 1, 30));
            Assert.IsFalse(racer.auraActive);
            Assert.IsFalse(racer.magnetActive);
            Frames.Run(1);
            Assert.Greater(Left(RacerController.AuraProtection), 0f);
        }

        [Test]
        public void UsingTheAbilityProtectsTheRacerAndFiresItsLauncher()
        {
            var log = new EventLog(RacerEvents.PowerupFired, EffectRequest.RequestedEvent);
            PowerupLauncher launcher = racer.gameObject.AddComponent<PowerupLauncher>();
            EventBus.Broadcast(RacerEvents.UseAbility, RaceFixture.Make("someone else"));
            Assert.AreEqual(0, log.Count(RacerEvents.PowerupFired));
            EventBus.Broadcast(RacerEvents.UseAbility, racer.gameObject);
            Assert.AreEqual(1, log.Count(RacerEvents.PowerupFired));
            Assert.AreEqual(RacerController.FireEffectKind,
                            log.Of(EffectRequest.RequestedEvent)[0].Get<EffectRequest>(0).kind);
            Assert.AreSame(racer, launcher.racer);
            Assert.Greater(Left(RacerController.FiringProtection), 0f);
        }
    }
}
