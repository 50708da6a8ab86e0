using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class AbilityButtonMeterTests : RaceTest
    {
        AbilityButtonMeter meter;
        RacerController player;
        readonly List<string> sent = new List<string>();

        [SetUp]
        public void MakeMeter()
        {
            sent.Clear();
            foreach (string name in new[] { AbilityButtonMeter.FullEvent, AbilityButtonMeter.AbilityUsedEvent,
                                            AbilityButtonMeter.AbilityRefusedEvent, AbilityButtonMeter.ChargeChangedEvent })
            {
                string recorded = name;
                EventBus.AddListener(name, this, p => sent.Add(recorded));
            }
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            player.abilityCharges = 1;
            meter = RaceFixture.Make("meter").AddComponent<AbilityButtonMeter>();
            meter.fullMarker = RaceFixture.Make("full");
            meter.abilityId = AbilityButtonMeter.SpecialAbilityId;
            LoopProbe.LoopRunFrames(1, 0.02f);
        }

        [TearDown]
        public void Clean()
        {
            RaceSession.PlayerObject = null;
        }

        [Test]
        public void ATapShortOfFullIsRefused()
        {
            meter.SetProgress(0.99f);
            meter.OnTriggered();
            CollectionAssert.AreEqual(new[] { AbilityButtonMeter.AbilityRefusedEvent }, sent);
            Assert.AreEqual(1, player.abilityCharges);
        }

        [Test]
        public void AFullTapUsesTheAbilityAndItsSavedItem()
        {
            var items = new CountedItemTable(SaveManager.Data.countedEntries);
            items.Increment(AbilityButtonMeter.SpecialAbilityId);
            meter.SetProgress(1f);
            meter.OnTriggered();
            CollectionAssert.AreEqual(new[] { AbilityButtonMeter.AbilityUsedEvent }, sent);
            Assert.AreEqual(0, player.abilityCharges);
            Assert.AreEqual(0f, meter.progress);
            Assert.IsFalse(meter.fullMarker.activeSelf);
            Assert.AreEqual(1, RaceState.abilityUses);
            Assert.AreEqual(0, items.GetCount(AbilityButtonMeter.SpecialAbilityId));
            meter.SetProgress(1f);
            Assert.AreEqual(AbilityButtonMeter.FullEvent, sent[sent.Count - 1], "announced after a use");
        }

        [Test]
        public void ChargeLevelsMoveOnlyThePlayersSpecialAbility()
        {
            GameObject opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent").gameObject;
            EventBus.Broadcast(AbilityButtonMeter.ChargeLevelEvent, opponent, 0.7f);
            Assert.AreEqual(0f, meter.progress);
            meter.abilityId = "ability_other";
            EventBus.Broadcast(AbilityButtonMeter.ChargeLevelEvent, player.gameObject, 0.7f);
            Assert.AreEqual(0f, meter.progress);
            meter.abilityId = AbilityButtonMeter.SpecialAbilityId;
            EventBus.Broadcast(AbilityButtonMeter.ChargeLevelEvent, player.gameObject, 0.7f);
            Assert.AreEqual(0.7f, meter.progress);
        }

        [Test]
        public void AGainedChargeCountsOnlyForThePlayer()
        {
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            EventBus.Broadcast(AbilityButtonMeter.ChargeGainedEvent, opponent);
            EventBus.Broadcast(AbilityButtonMeter.ChargeGainedEvent, player);
            Assert.AreEqual(2, player.abilityCharges);
            CollectionAssert.AreEqual(new[] { AbilityButtonMeter.ChargeChangedEvent }, sent);
        }
    }
}
