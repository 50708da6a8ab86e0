using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ChargeMeterTests : RaceTest
    {
        ChargeMeter meter;
        GameObject racer;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[20], new float[20]);
            racer = RaceFixture.Make("opponent");
            racer.tag = RacerTags.OpponentTag;
            meter = racer.AddComponent<ChargeMeter>();
            meter.defaultSettings = racer.AddComponent<ChargeSettings>();
            meter.defaultSettings.postReleaseDelay = 0.1f;
            meter.Setup(null);
            RaceFixture.Flow.running = true;
        }

        void Fill(float amount)
        {
            meter.AddChargeAlways(amount);
        }

        [Test]
        public void EveryFrameBroadcastsTheFractionWithTheRacersTagAsTheyAreThen()
        {
            var log = new EventLog(ChargeMeter.ChargeFraction);
            Fill(25f);
            Frames.Run(2);
            Fill(25f);
            Frames.Run(1);
            racer.tag = RacerTags.PlayerTag;
            Frames.Run(1);
            List<EventPayload> sent = log.Of(ChargeMeter.ChargeFraction);
            Assert.AreEqual(4, sent.Count);
            float[] fractions = { 0.25f, 0.25f, 0.5f, 0.5f };
            string[] tags = { RacerTags.OpponentTag, RacerTags.OpponentTag, RacerTags.OpponentTag, RacerTags.PlayerTag };
            for (int i = 0; i < sent.Count; ++i)
            {
                Assert.AreEqual(fractions[i], sent[i].Get<float>(0), "broadcast " + i);
                Assert.AreEqual(tags[i], sent[i].Get<string>(1), "broadcast " + i);
            }
        }

        [TestCase(99.9f, false)]
        [TestCase(100f, true)]
        public void OnlyAFullMeterReleases(float amount, bool releases)
        {
            var log = new EventLog(ChargeMeter.FullReleaseStarted);
            Fill(amount);
            EventBus.Broadcast(ChargeMeter.ReleaseCharge, racer);
            Assert.AreEqual(releases, meter.releasing);
            Assert.AreEqual(releases ? 1 : 0, RaceState.chargeReleases);
            Frames.Run(1);
            Assert.AreEqual(releases ? 1 : 0, log.Count(ChargeMeter.FullReleaseStarted));
        }

        [Test]
        public void AReleaseDrainsOverExactlyTheReleaseDurationThenRestsAndFillsAgain()
        {
            // No loadout: the release duration is the perk stat alone, one second.
            var perks = new float[20];
            perks[ChargeMeter.PerkReleaseStat] = 1f;
            DefinitionRecord.Instance.Initialise(perks, new float[20]);
            var log = new EventLog(ChargeMeter.FullReleaseEnded, ChargeMeter.ReleaseEnded, ChargeMeter.ChargeFull);
            Fill(100f);
            EventBus.Broadcast(ChargeMeter.ReleaseCharge, racer);
            int frames = 0;
            while (meter.releasing && frames < 200)
            {
                Frames.Run(1);
                ++frames;
            }
            Assert.AreEqual(1f / Frames.Step, frames, 1.0);
            Assert.AreEqual(1, log.Count(ChargeMeter.FullReleaseEnded));
            Assert.AreEqual(1, log.Count(ChargeMeter.ReleaseEnded));
            Assert.IsFalse(meter.fillingEnabled);
            Assert.IsTrue(Frames.RunUntil(() => meter.fillingEnabled, 20));
            Assert.AreEqual(1, log.Count(ChargeMeter.ChargeFull));
        }

        [Test]
        public void AReleaseOfNoDurationEmptiesTheMeterInOneFrameAndItFillsAgain()
        {
            var log = new EventLog(ChargeMeter.FullReleaseEnded);
            Fill(100f);
            EventBus.Broadcast(ChargeMeter.ReleaseCharge, racer);
            Frames.Run(2);
            Assert.IsFalse(meter.releasing);
            Assert.AreEqual(0f, meter.charge);
            Assert.AreEqual(1, log.Count(ChargeMeter.FullReleaseEnded));
            Assert.IsTrue(Frames.RunUntil(() => meter.fillingEnabled, 20));
            Fill(10f);
            Assert.AreEqual(10f, meter.charge, 1e-4f);
        }

        [Test]
        public void APausedReleaseNeitherDrainsNorCountsAndAnnouncesTheBoostEndOnce()
        {
            racer.tag = RacerTags.PlayerTag;
            var perks = new float[20];
            perks[ChargeMeter.PerkReleaseStat] = 2.1f;
            DefinitionRecord.Instance.Initialise(perks, new float[20]);
            var log = new EventLog(RaceEvents.BoostEnding);
            Fill(100f);
            meter.capacity = 100f;
            EventBus.Broadcast(ChargeMeter.ReleaseCharge, racer);
            Frames.Run(10);
            Assert.AreEqual(1, log.Count(RaceEvents.BoostEnding));
            RaceFixture.Session.paused = true;
            float held = meter.charge;
            Frames.Run(10);
            Assert.AreEqual(held, meter.charge);
            RaceFixture.Session.paused = false;
            Assert.IsTrue(Frames.RunUntil(() => !meter.releasing, 200));
            Assert.AreEqual(1, log.Count(RaceEvents.BoostEnding));
        }

        [Test]
        public void BonusesNeverPassTheCapacityAndNothingIsAddedWhileFillingIsOff()
        {
            EventBus.Broadcast(ChargeMeter.GrantCharge, racer);
            Assert.AreEqual(0f, meter.charge);
            EventBus.Broadcast(ChargeMeter.ChargeMeterEnable, racer);
            meter.AddCharge(80f);
            EventBus.Broadcast(ChargeMeter.AddRandomCharge, racer);
            Assert.AreEqual(100f, meter.charge);
            EventBus.Broadcast(ChargeMeter.GrantCharge, racer);
            meter.AddCharge(50f);
            Assert.AreEqual(100f, meter.charge);
            Assert.AreEqual(1f, meter.fraction);
        }

        [Test]
        public void AnOpponentFillsAtItsDifficultysRateAndAnnouncesFullOnce()
        {
            UpgradeTuningTable table = RaceFixture.Make("tuning").AddComponent<UpgradeTuningTable>();
            table.opponentFillRates[5] = 100f;
            RaceFixture.Flow.difficulty = 9;
            var log = new EventLog(ChargeMeter.ChargeFull, ChargeMeter.ChargeNotFull);
            EventBus.Broadcast(ChargeMeter.PlayResumed, racer);
            Frames.Run(10);
            Assert.AreEqual(20f, meter.charge, 0.01f);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(ChargeMeter.ChargeFull) == 1, 100));
            Frames.Run(5);
            Assert.AreEqual(1, log.Count(ChargeMeter.ChargeFull));
            Assert.AreEqual(0, log.Count(ChargeMeter.ChargeNotFull));
            EventBus.Broadcast(ChargeMeter.PlayPaused, racer);
            Assert.IsFalse(meter.fillingEnabled);
        }

        // Fewer rates than difficulties, or a rate that is no number, below 0
        // or beyond what a table could mean: named once, and the racer fills
        // at the default rate.
        [TestCase(new float[0], "holds 0 rates for 6 difficulties")]
        [TestCase(new[] { 5f, 5f, 5f }, "holds 3 rates for 6 difficulties")]
        [TestCase(new[] { 5f, 5f, 5f, 5f, 5f, float.NaN, 5f }, "rate 5 is NaN")]
        [TestCase(new[] { 5f, 5f, 5f, 5f, 5f, -2f, 5f }, "rate 5 is -2")]
        [TestCase(new[] { 5f, 5f, 5f, 5f, 5f, 3.4e38f, 5f }, "rate 5 is 3.4E+38")]
        [TestCase(new[] { 5f, 5f, 5f, 5f, 5f, 1000.5f, 5f }, "rate 5 is 1000.5")]
        public void AnOpponentTableWithoutASoundRateIsNamedOnceAndFillsAtTheDefault(float[] rates, string named)
        {
            UpgradeTuningTable table = RaceFixture.Make("tuning").AddComponent<UpgradeTuningTable>();
            table.opponentFillRates = rates;
            RaceFixture.Flow.difficulty = 5;
            EventBus.Broadcast(ChargeMeter.PlayResumed, racer);
            Frames.Run(10);
            // Ten frames of 0.02 s at 1 a second.
            Assert.AreEqual(0.2f, meter.charge, 0.001f);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "UpgradeTuningTable tuning: opponentFillRates " + named));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "UpgradeTuningTable"));
        }

        [TestCase(RacerTags.PlayerTag, 1)]
        [TestCase(RacerTags.OpponentTag, 2)]
        public void OnlyThePlayersReleaseSpendsTheSavedConsumable(string tag, int left)
        {
            racer.tag = tag;
            var items = new CountedItemTable(SaveManager.Data.countedEntries);
            items.Increment(ChargeMeter.ReleaseConsumableId);
            items.Increment(ChargeMeter.ReleaseConsumableId);
            Fill(100f);
            EventBus.Broadcast(ChargeMeter.ReleaseCharge, racer);
            Assert.IsTrue(meter.releasing);
            Assert.AreEqual(left, items.GetCount(ChargeMeter.ReleaseConsumableId));
        }
    }
}
