using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class AbilityGaugeTests : RaceTest
    {
        AbilityGauge gauge;
        RacerController player;
        readonly List<string> sent = new List<string>();

        [SetUp]
        public void MakeGauge()
        {
            sent.Clear();
            foreach (string name in new[] { AbilityGauge.ReadyEvent, AbilityGauge.FullEvent, AbilityGauge.AbilityUsedEvent,
                                            AbilityGauge.AbilityRefusedEvent })
            {
                string recorded = name;
                EventBus.AddListener(name, this, p => sent.Add(recorded));
            }
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            RaceSession.PlayerRacer = player;
            player.abilityCharges = 2;
            gauge = RaceFixture.Make("gauge").AddComponent<AbilityGauge>();
            gauge.gaugeRoot = RaceFixture.Make("root");
            gauge.fullMarker = RaceFixture.Make("full");
            gauge.trigger = RaceFixture.Make("trigger").AddComponent<UIItem>();
            LoopProbe.LoopRunFrames(1, 0.02f);
        }

        [TearDown]
        public void Clean()
        {
            RaceSession.PlayerObject = null;
            RaceSession.PlayerRacer = null;
        }

        [Test]
        public void OnlyThePlayersChargeLevelsMoveTheGauge()
        {
            CollectionAssert.AreEqual(new[] { AbilityGauge.ReadyEvent }, sent);
            EventBus.Broadcast(ChargeMeter.ChargeFraction, 0.5f, RacerTags.PlayerTag);
            Assert.AreEqual(0.5f, gauge.progress);
            Assert.IsFalse(gauge.fullMarker.activeSelf);
            EventBus.Broadcast(ChargeMeter.ChargeFraction, 0.9f, RacerTags.OpponentTag);
            Assert.AreEqual(0.5f, gauge.progress);
            EventBus.Broadcast(ChargeMeter.ChargeFraction, 1.5f, RacerTags.PlayerTag);
            Assert.IsTrue(gauge.fullMarker.activeSelf, "above 1 counts as full");
        }

        [Test]
        public void TheGaugeHidesWhileTheCountdownRunsAndShowsWhenTheRaceStarts()
        {
            Assert.IsTrue(gauge.gaugeRoot.activeSelf);
            EventBus.Broadcast(CountdownPanel.StartedEvent);
            Assert.IsFalse(gauge.gaugeRoot.activeSelf, "the countdown hides it");
            EventBus.Broadcast(RaceSession.RaceLaunchEvent);
            Assert.IsFalse(gauge.gaugeRoot.activeSelf, "the launch just before the start changes nothing");
            EventBus.Broadcast(RaceSession.RaceStarted);
            Assert.IsTrue(gauge.gaugeRoot.activeSelf);
            EventBus.Broadcast(RaceSession.RaceLaunchEvent);
            Assert.IsTrue(gauge.gaugeRoot.activeSelf, "a later launch leaves the racing gauge shown");
        }

        [Test]
        public void FullIsAnnouncedOnlyAfterAUse()
        {
            gauge.SetProgress(1f);
            Assert.IsFalse(sent.Contains(AbilityGauge.FullEvent), "the first fill after loading");
            gauge.trigger.Click();
            Assert.AreEqual(1, player.abilityCharges);
            Assert.AreEqual(0f, gauge.progress);
            Assert.IsTrue(gauge.fullMarker.activeSelf, "still drawn full until the next level");
            gauge.SetProgress(1f);
            gauge.SetProgress(1f);
            CollectionAssert.AreEqual(new[] { AbilityGauge.ReadyEvent, AbilityGauge.AbilityUsedEvent, AbilityGauge.FullEvent }, sent);
        }

        [Test]
        public void ABusyRacerRefusesAndANegativeReadyValueSendsNothing()
        {
            player.abilityBusy = true;
            gauge.trigger.Click();
            Assert.AreEqual(AbilityGauge.AbilityRefusedEvent, sent[sent.Count - 1]);
            Assert.AreEqual(2, player.abilityCharges);

            player.abilityBusy = false;
            player.abilityReadyValue = -1f;
            sent.Clear();
            gauge.trigger.Click();
            Assert.IsEmpty(sent);
            Assert.AreEqual(2, player.abilityCharges);
        }
    }
}
