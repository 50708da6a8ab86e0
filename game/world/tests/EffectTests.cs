using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class EffectTests : RaceTest
    {
        GameObject owner;

        [SetUp]
        public void Begin()
        {
            owner = RaceFixture.Make("owner");
        }

        // The particle systems are exercised on a graphics device (the
        // power-up particle tests); here the effects have none.
        T MakeEffect<T>(string name) where T : TimedEffect
        {
            GameObject go = RaceFixture.Make(name);
            T effect = go.AddComponent<T>();
            effect.owner = owner;
            effect.defaultDuration = 4f;
            return effect;
        }

        [Test]
        public void EffectStartedCarriesTheDurationActuallyUsed()
        {
            var log = new EventLog(TimedEffect.EffectStarted);
            TimedEffect effect = MakeEffect<TimedEffect>("plain");
            effect.Activate();
            effect.Activate(1.5f);
            var started = log.Of(TimedEffect.EffectStarted);
            Assert.AreSame(owner, started[0].Get<GameObject>(0));
            Assert.AreEqual(typeof(TimedEffect).FullName, started[0].Get<string>(1));
            Assert.AreEqual(4f, started[0].Get<float>(2));
            Assert.AreEqual(1.5f, started[1].Get<float>(2));
            Assert.AreEqual(1.5f, effect.remaining);
        }

        [Test]
        public void OnlyARunningEffectHidesItselfAtTheEndOfItsCountdown()
        {
            var log = new EventLog(TimedEffect.EffectProgress, TimedEffect.EffectEnded);
            TimedEffect plain = MakeEffect<TimedEffect>("plain");
            plain.Activate(0.01f);
            Frames.Run(1);
            plain.Tick();
            plain.Tick();
            Assert.IsTrue(plain.gameObject.activeSelf);
            Assert.Less(log.Of(TimedEffect.EffectProgress)[1].Get<float>(1), 0f);
            plain.isRunning = true;
            plain.Tick();
            Assert.IsFalse(plain.gameObject.activeSelf);
            Assert.IsFalse(plain.isRunning);
            Assert.AreEqual(1, log.Count(TimedEffect.EffectEnded));
        }

        [Test]
        public void AShieldActivatedTwiceRestartsItsCountdownAndEndsBroken()
        {
            var log = new EventLog(ShieldEffect.ShieldBroken);
            ShieldEffect shield = MakeEffect<ShieldEffect>("shield");
            shield.isRunning = true;
            shield.Activate(2f);
            shield.remaining = 0.5f;
            shield.Activate(2f);
            Assert.AreEqual(2f, shield.remaining);
            shield.Deactivate();
            Assert.AreEqual(1, log.Count(ShieldEffect.ShieldBroken));
            Assert.AreSame(owner, log.Of(ShieldEffect.ShieldBroken)[0].Get<GameObject>(0));
        }

        [Test]
        public void AShieldSpinsAQuarterTurnPerSecondAtNinetyDegrees()
        {
            ShieldEffect shield = MakeEffect<ShieldEffect>("spin");
            shield.spinSpeed = 90f;
            shield.Activate(10f);
            for (int i = 0; i < 50; ++i)
            {
                Frames.Run(1);
                shield.Tick();
            }
            Assert.AreEqual(90f, shield.transform.localEulerAngles.y, 0.5f);
        }

        [Test]
        public void AnAuraDeactivatedIsParkedFarBelowAndNoLongerRuns()
        {
            var log = new EventLog(TimedEffect.EffectStarted, TimedEffect.EffectEnded);
            GameObject model = RaceFixture.Make("aura model");
            AuraEffect aura = MakeEffect<AuraEffect>("aura");
            aura.transform.parent = owner.transform;
            aura.prefab = model;
            aura.Start();
            RaceFixture.created.Add(aura.instance);
            aura.Activate();
            Assert.IsTrue(aura.isRunning);
            Assert.AreSame(owner.transform, aura.instance.transform.parent);
            Assert.AreEqual(new Vector3(0f, 0f, 3f), aura.instance.transform.localPosition);
            Assert.AreEqual(4f, log.Of(TimedEffect.EffectStarted)[0].Get<float>(2));
            aura.Tick();
            Assert.AreEqual(4f, aura.remaining);
            aura.Deactivate();
            Assert.IsFalse(aura.isRunning);
            Assert.AreEqual(-100000f, aura.transform.localPosition.y);
            Assert.AreEqual(-100000f, aura.instance.transform.position.y, 1f);
            Assert.IsTrue(aura.gameObject.activeSelf);
            Assert.AreEqual(1, log.Count(TimedEffect.EffectEnded));
        }

        [Test]
        public void TheAuraSpeedBonusIsTheConfiguredPercentOverAHundred()
        {
            Assert.AreEqual(RacerControllerTests.PowerupSpeedBonus + 100f, AuraEffect.SpeedBonusPercent());
        }

        [Test]
        public void TheMagnetSendsOnlyTaggedObjectsToItsTarget()
        {
            var log = new EventLog(MagnetEffect.AttractToTarget, EffectRequest.RequestedEvent);
            MagnetEffect magnet = MakeEffect<MagnetEffect>("magnet");
            magnet.attractTag = RacerTags.SensedTag;
            magnet.target = owner.transform;
            GameObject coin = RaceFixture.Make("coin");
            coin.tag = RacerTags.SensedTag;
            Collider tagged = coin.AddComponent<SphereCollider>();
            Collider plain = RaceFixture.Make("plain").AddComponent<SphereCollider>();
            magnet.OnTriggerEnter(plain);
            magnet.OnTriggerEnter(tagged);
            Assert.AreEqual(1, log.Count(MagnetEffect.AttractToTarget));
            Assert.AreSame(coin, log.Of(MagnetEffect.AttractToTarget)[0].Get<GameObject>(0));
            magnet.Activate();
            magnet.Deactivate();
            var requests = log.Of(EffectRequest.RequestedEvent);
            Assert.IsTrue(requests[0].Get<EffectRequest>(0).on);
            Assert.IsFalse(requests[1].Get<EffectRequest>(0).on);
            Assert.AreSame(owner, requests[1].Get<EffectRequest>(0).target);
        }
    }
}
