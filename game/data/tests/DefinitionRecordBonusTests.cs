using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The record's timed award over unpaused race time and its hit bonus.
    [TestFixture]
    public class DefinitionRecordBonusTests : RaceTest
    {
        DefinitionRecord record;
        RaceSession session;
        EventLog log;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Reset();
            record = DefinitionRecord.Instance;
            var stats = new float[DefinitionRecord.StatCount];
            stats[DefinitionRecord.HitBonusStat] = 300.0f;
            record.Initialise(stats, new float[DefinitionRecord.StatCount]);
            session = RaceSessionTests.MakeSession();
            log = new EventLog(ScoreKeeper.NamedAwardEvent, PickupItem.PickupEventAEvent, EffectRequest.RequestedEvent);
        }

        [TearDown]
        public void End()
        {
            RaceSession.isPausedGlobal = true;
            DefinitionRecord.Reset();
        }

        int Awards()
        {
            return log.Count(ScoreKeeper.NamedAwardEvent);
        }

        // Frames are 0.02 s: 120 s of race time is 6000 frames.
        [Test]
        public void TheTimedAwardFollowsUnpausedRaceTimeOnly()
        {
            record.statTexts[DefinitionRecord.TimedBonusStat] = "2";
            RaceSession.isPausedGlobal = false;
            session.StartCoroutine(record.RunTimedBonus());
            Frames.Run(3000);
            RaceSession.isPausedGlobal = true;
            Frames.Run(1000);
            Assert.AreEqual(0, Awards());
            RaceSession.isPausedGlobal = false;
            Frames.Run(2990);
            Assert.AreEqual(0, Awards(), "the paused time did not count, the earlier time was kept");
            Frames.Run(20);
            Assert.AreEqual(1, Awards());
            Assert.AreEqual(ScoreKeeper.AwardStat, log.Of(ScoreKeeper.NamedAwardEvent)[0].Get<string>(0));
            Frames.Run(5980);
            Assert.AreEqual(1, Awards());
            Frames.Run(20);
            Assert.AreEqual(2, Awards(), "the count starts again after each award");
        }

        [TestCase(null)]
        [TestCase("soon")]
        public void AStatTextThatIsNoNumberPaysNothing(string text)
        {
            record.statTexts[DefinitionRecord.TimedBonusStat] = text;
            RaceSession.isPausedGlobal = false;
            session.StartCoroutine(record.RunTimedBonus());
            Frames.Run(200);
            Assert.AreEqual(0, Awards());
        }

        // Whatever the linked-level switch holds, level 3 of 3 counts.
        [Test]
        public void TheBaseValuesAreTheActivePerksOnceTheSaveIsLoaded()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, (@"{ 'tables': [ {
                'rider_a': { 'levels': 3, 'abilities': [
                    { 'name': 'dash', 'kind': 1, 'value': 2, 'key': 'v1', 'linked': 'rider_a' },
                    { 'name': 'dash2', 'kind': 1, 'value': 0.5, 'key': 'v2', 'linked': 'rider_a' },
                    { 'name': 'far', 'kind': 60, 'value': 9, 'key': 'v1', 'linked': 'rider_a' } ] } } ] }").Replace('\'', '"'));
            GameDataTables.Reset();
            SaveManager.Load();
            PlayerSaveData data = SaveManager.Data;
            var owned = new OwnedItemRecord("rider_a", true);
            owned.UnlockedVariants.AddRange(new[] { "v1", "v2" });
            data.ownedItems[0].Clear();
            data.ownedItems[0].Add(owned);
            data.tableV["rider_a"] = 3;
            DefinitionRecord.Reset();
            record = DefinitionRecord.Instance;
            record.statEnabled[2] = false;
            Assert.IsTrue(AssetBundleLoaderTests.RunAll(record.WaitForSaveData()));
            Assert.AreEqual(2.5f, record.GetStatValue(1));
            Assert.AreEqual(0f, record.GetStatValue(2));
            record.statEnabled[1] = false;
            record.RecomputeStats();
            Assert.AreEqual(0f, record.GetStatValue(1), "a disabled stat takes no perk");
        }

        [Test]
        public void TheHitBonusSendsTheStatsLowByte()
        {
            GameObject racer = RaceFixture.Make("player");
            RaceSession.PlayerObject = racer;
            IEnumerator grant = record.GrantStatBonus();
            Assert.IsTrue(grant.MoveNext());
            Assert.IsNull(grant.Current);
            Assert.IsFalse(grant.MoveNext());
            EventPayload coins = log.Of(PickupItem.PickupEventAEvent)[0];
            Assert.AreSame(racer, coins.Get<GameObject>(0));
            Assert.AreEqual(44f, coins.Get<CountdownValue>(1).total);
            Assert.AreEqual(44f, coins.Get<CountdownValue>(1).remaining);
            var effect = log.Of(EffectRequest.RequestedEvent)[0].Get<EffectRequest>(0);
            Assert.AreEqual(DefinitionRecord.HitEffectKind, effect.kind);
            Assert.IsTrue(effect.on);
            Assert.AreSame(racer, effect.target);
        }

        // The host's start runs the record: the base values from the save, the
        // timed award for the host's life, the hit bonus for the player's hits.
        [Test]
        public void TheHostRunsTheRecordForItsLifeAndPaysOnlyThePlayersHits()
        {
            SaveManager.Load();
            DefinitionRecord.Reset();
            record = DefinitionRecord.Instance;
            record.statTexts[DefinitionRecord.TimedBonusStat] = "0";
            GameObject player = RaceFixture.Make("player");
            GameObject other = RaceFixture.Make("other");
            RaceSession.PlayerObject = player;
            RaceSession.isPausedGlobal = false;
            var host = RaceFixture.Make("record").AddComponent<DefinitionRecordHost>();
            Frames.Run(3);
            Assert.AreEqual(0f, record.GetStatValue(DefinitionRecord.HitBonusStat));
            Assert.AreEqual(0, FoundationFixture.Logged(2, "read before the record was initialised"), "recomputed from the save");
            Assert.Greater(Awards(), 1, "a stat text of 0 pays every frame");

            EventBus.Broadcast(DefinitionRecordHost.RacerHitEvent, other);
            Frames.Run(1);
            Assert.AreEqual(0, log.Count(EffectRequest.RequestedEvent), "another racer's hit pays nothing");
            EventBus.Broadcast(DefinitionRecordHost.RacerHitEvent, player);
            Frames.Run(1);
            Assert.AreEqual(1, log.Count(EffectRequest.RequestedEvent));
            Assert.AreSame(player, log.Of(PickupItem.PickupEventAEvent)[0].Get<GameObject>(0));

            Object.DestroyImmediate(host.gameObject);
            int paid = Awards();
            Frames.Run(3);
            EventBus.Broadcast(DefinitionRecordHost.RacerHitEvent, player);
            Frames.Run(1);
            Assert.AreEqual(paid, Awards(), "the award ends with its host");
            Assert.AreEqual(1, log.Count(EffectRequest.RequestedEvent), "and so does the hit bonus");
        }

        // The record is the selected rider's, named at its start, and each
        // change of what its perks come from recomputes it from the save.
        [TestCaseSource("RecomputeEvents")]
        public void TheRecordIsTheSelectedRidersAndFollowsEachChangeOfItsPerks(string changed)
        {
            LogProbe.LogStart();
            SaveManager.Data.selectedItemIds[0] = "rider_a";
            RaceFixture.Make("record").AddComponent<DefinitionRecordHost>();
            Frames.Run(2);
            Assert.AreEqual("rider_a", record.recordId);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "DefinitionRecord: rider_a started"));
            Assert.AreEqual(0, FoundationFixture.Logged(3, "DefinitionRecord:  started"), "never an empty id");
            Assert.IsTrue(SaveManager.IsLoaded);

            var stale = new float[DefinitionRecord.StatCount];
            stale[DefinitionRecord.HitBonusStat] = 300.0f;
            record.Initialise(stale, new float[DefinitionRecord.StatCount]);
            SaveManager.Data.selectedItemIds[0] = "rider_b";
            EventBus.Broadcast(changed, "rider_b", "default");
            Assert.AreEqual("rider_b", record.recordId);
            Assert.AreEqual(0f, record.GetStatValue(DefinitionRecord.HitBonusStat), "recomputed from the save, which holds no perk");
            LogProbe.LogStop();
        }

        static string[] RecomputeEvents
        {
            get
            {
                return new[]
                {
                    "RiderSelected", "TableOneSelected", "OwnableVariantUnlocked", "OwnableItemUnlocked",
                    "CountedItemUnitsChanged", "SaveDataReloaded",
                };
            }
        }
    }
}
