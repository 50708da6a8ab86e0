using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class AbilityUseRelayTests : RaceTest
    {
        RacerController player;
        RacerController other;
        AbilityGauge gauge;
        AbilityButtonMeter button;
        EventLog log;

        [SetUp]
        public void MakeRelay()
        {
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            other = RaceFixture.MakeRacer(RacerTags.OpponentTag, "other");
            RaceSession.PlayerObject = player.gameObject;
            RaceSession.PlayerRacer = player;
            player.gameObject.AddComponent<AbilityUseRelay>();
            gauge = RaceFixture.Make("gauge").AddComponent<AbilityGauge>();
            gauge.gaugeRoot = RaceFixture.Make("root");
            gauge.trigger = RaceFixture.Make("trigger").AddComponent<UIItem>();
            button = RaceFixture.Make("button").AddComponent<AbilityButtonMeter>();
            button.abilityId = AbilityButtonMeter.SpecialAbilityId;
            LoopProbe.LoopRunFrames(1, 0.02f);
            log = new EventLog(RacerEvents.UseAbility, RacerEvents.PowerupFired, AbilityGauge.AbilityUsedEvent,
                               AbilityGauge.AbilityRefusedEvent, AbilityButtonMeter.ChargeGainedEvent);
        }

        [TearDown]
        public void Clean()
        {
            RaceSession.PlayerObject = null;
            RaceSession.PlayerRacer = null;
        }

        [Test]
        public void AUseTheHudGrantsThePlayerBecomesItsFireEvent()
        {
            EventBus.Broadcast(AbilityGauge.AbilityUsedEvent, player.gameObject, RacerTags.PlayerTag);
            EventBus.Broadcast(AbilityButtonMeter.AbilityUsedEvent, player.gameObject);
            Assert.AreEqual(2, log.Count(RacerEvents.UseAbility));
            foreach (EventPayload payload in log.Of(RacerEvents.UseAbility))
                Assert.AreSame(player.gameObject, payload.Get<GameObject>(0));
            Assert.AreEqual(2, log.Count(RacerEvents.PowerupFired), "the racer fires its loaded power-up each time");
        }

        [Test]
        public void AnotherObjectsUseOrAPayloadWithoutOneFiresNothing()
        {
            EventBus.Broadcast(AbilityGauge.AbilityUsedEvent, other.gameObject, RacerTags.OpponentTag);
            EventBus.Broadcast(AbilityButtonMeter.AbilityUsedEvent, "player");
            EventBus.Broadcast(AbilityButtonMeter.AbilityUsedEvent);
            Assert.AreEqual(0, log.Count(RacerEvents.UseAbility));
        }

        [Test]
        public void TheChargePickupTheRacerCountsGivesTheButtonACharge()
        {
            EventBus.Broadcast(RacerEvents.PickupCounted, other);
            Assert.AreEqual(0, player.abilityCharges);
            player.GrantPickup(RacerController.PickupNames[6]);
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(1, log.Count(AbilityButtonMeter.ChargeGainedEvent));
            Assert.AreEqual(1, player.abilityCharges);
        }

        [Test]
        public void TheRacersChargeMeterFillsTheButtonWhoseTapThenFires()
        {
            var meter = player.gameObject.AddComponent<ChargeMeter>();
            meter.fraction = 0.5f;
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(0.5f, button.progress);
            meter.fraction = 1f;
            player.abilityCharges = 1;
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(1f, button.progress);
            button.OnTriggered();
            Assert.AreEqual(1, log.Count(RacerEvents.UseAbility));
            Assert.AreEqual(0, player.abilityCharges);
            Assert.AreEqual(0f, button.progress, "emptied by the use");
        }

        [Test]
        public void AChargePickedUpAfterAUseFillsTheButtonAgainFromTheStillFullMeter()
        {
            var meter = player.gameObject.AddComponent<ChargeMeter>();
            meter.fraction = 1f;
            player.GrantPickup(RacerController.PickupNames[6]);
            LoopProbe.LoopRunFrames(1, 0.02f);
            button.OnTriggered();
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(0f, button.progress, "no charge left: the button stays empty");
            button.OnTriggered();
            Assert.AreEqual(1, log.Count(RacerEvents.UseAbility), "an empty button refuses");

            player.GrantPickup(RacerController.PickupNames[6]);
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(1, player.abilityCharges);
            Assert.AreEqual(1f, button.progress, "the new charge shows the meter's level again");
            button.OnTriggered();
            Assert.AreEqual(2, log.Count(RacerEvents.UseAbility));
        }

        [Test]
        public void TheActionInputTapsTheGaugeUnderItsRules()
        {
            EventBus.Broadcast(EventDrivenBehaviour.InputActionEvent, player.gameObject);
            Assert.AreEqual(1, log.Count(AbilityGauge.AbilityRefusedEvent), "no charge held yet");
            Assert.AreEqual(0, log.Count(RacerEvents.UseAbility));

            player.abilityCharges = 1;
            EventBus.Broadcast(EventDrivenBehaviour.InputActionEvent, other.gameObject);
            Assert.AreEqual(0, log.Count(AbilityGauge.AbilityUsedEvent), "another racer's action");
            EventBus.Broadcast(EventDrivenBehaviour.InputActionEvent, player.gameObject);
            Assert.AreEqual(1, log.Count(AbilityGauge.AbilityUsedEvent));
            Assert.AreEqual(1, log.Count(RacerEvents.UseAbility));
            Assert.AreEqual(0, player.abilityCharges);
        }
    }
}
