using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RacerLoadoutTests : RaceTest
    {
        [SetUp]
        public void Begin()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""rider_a"": {""stats"": [7, 2, 1]}}, {""board_a"": {""stats"": [3, 1, 1, 0, 4]}}],
                   ""bonus"": [0, 0, 1]}");
        }

        static RacerLoadout Make(string tag)
        {
            return RaceFixture.MakeRacer(tag).GetComponent<RacerLoadout>();
        }

        [TestCase(9, 5)]
        [TestCase(4, 4)]
        [TestCase(5, 5)]
        public void ASlotChargeIsCappedAtFive(int value, int stored)
        {
            RacerLoadout loadout = Make(RacerTags.PlayerTag);
            loadout.SetSlotCharge(1, value);
            Assert.AreEqual(stored, loadout.GetSlotCharge(1));
        }

        [Test]
        public void SetupTakesTheCombinedStatsAndPutsFullHealthInTheThirdSlot()
        {
            RacerLoadout loadout = Make(RacerTags.OpponentTag);
            var record = new LoadoutRecord
            {
                firstDefinitionId = "rider_a",
                secondDefinitionId = "board_a",
                slotValues = new[] { 1, 2, 3 },
                counterValues = new[] { 4, 5 },
            };
            record.abilityTypes.Add(ClassAbility.AbilityTypes.Strike);
            loadout.statusA = 3;
            loadout.Setup(record, 7, 11);
            Assert.AreEqual(10, loadout.maxHealth);
            Assert.AreEqual(10, loadout.health);
            Assert.AreEqual(new[] { 1, 2, 10 }, loadout.slotCharges);
            Assert.AreEqual(new[] { 4, 5, 0, 0, 0 }, loadout.countersB);
            Assert.AreEqual(ClassAbility.AbilityTypes.Strike, loadout.abilityTypes[0]);
            Assert.AreEqual(ClassAbility.AbilityTypes.Sprint, loadout.abilityTypes[1]);
            Assert.AreEqual(3, loadout.stat1);
            Assert.AreEqual(3, loadout.stat2);
            Assert.AreEqual(11, loadout.collected);
            Assert.AreEqual(0, loadout.statusA);
            Assert.IsFalse(loadout.IsKnockedOut());
        }

        [Test]
        public void TheRacerTakesItsSpeedBonusFromItsDefinitions()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            RacerLoadout loadout = racer.GetComponent<RacerLoadout>();
            loadout.firstDefinitionId = "rider_a";
            loadout.secondDefinitionId = "board_a";
            Frames.Run(2);
            Assert.AreEqual(4f, racer.speedBonus);
            Assert.AreEqual(60f, racer.GetComponent<TestLaneFollower>().maximum);
        }

        [Test]
        public void DistanceMilestonesFollowTheDistanceBothWays()
        {
            RacerLoadout loadout = Make(RacerTags.PlayerTag);
            var log = new EventLog(RaceEvents.DistanceMilestone);
            for (int i = 0; i < 12; ++i)
                EventBus.Broadcast(RaceEvents.DistanceTravelled, 10f, loadout.gameObject);
            EventBus.Broadcast(RaceEvents.DistanceTravelled, 0f, loadout.gameObject);
            EventBus.Broadcast(RaceEvents.DistanceTravelled, 10f, RaceFixture.Make("other"));
            Assert.AreEqual(2, log.Count(RaceEvents.DistanceMilestone));
            Assert.AreEqual(50f, log.Of(RaceEvents.DistanceMilestone)[1].Get<float>(1));
            Assert.AreEqual(150f, loadout.nextMilestone);
            for (int i = 0; i < 3; ++i)
                EventBus.Broadcast(RaceEvents.DistanceTravelled, -10f, loadout.gameObject);
            Assert.AreEqual(3, log.Count(RaceEvents.DistanceMilestone));
            Assert.AreEqual(-50f, log.Of(RaceEvents.DistanceMilestone)[2].Get<float>(1));
            Assert.AreEqual(100f, loadout.nextMilestone);
        }

        [Test]
        public void AnOpponentsCollectedAmountChangesOnlyItsOwnTotal()
        {
            RacerLoadout opponent = Make(RacerTags.OpponentTag);
            var log = new EventLog(RaceEvents.AmountCredited);
            EventBus.Broadcast(RaceEvents.TimerCue, opponent.gameObject, new CountdownValue(3f, 3f));
            Assert.AreEqual(3, opponent.collected);
            Assert.AreEqual(0, SaveManager.Data.counterA);
            Assert.AreEqual(0, RaceState.coinsCollected);
            Assert.AreEqual(0, log.Count(RaceEvents.AmountCredited));
        }

        [Test]
        public void ThePlayersCollectedAmountIsSavedCountedAndAnnounced()
        {
            RacerLoadout player = Make(RacerTags.PlayerTag);
            SaveManager.Data.counterA = 10;
            var log = new EventLog(RaceEvents.AmountCredited);
            var value = new CountdownValue(4f, 4f) { tag = "coin" };
            EventBus.Broadcast(RaceEvents.TimerCue, player.gameObject, value);
            Assert.AreEqual(4, player.collected);
            Assert.AreEqual(14, SaveManager.Data.counterA);
            Assert.AreEqual(4, RaceState.coinsCollected);
            EventPayload credited = log.Of(RaceEvents.AmountCredited)[0];
            Assert.AreEqual(4f, credited.Get<CountdownValue>(1).remaining);
            Assert.AreEqual("coin", credited.Get<CountdownValue>(1).tag);
            Assert.AreEqual(1, credited.Get<int>(2));
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TheSlotsFillOnePerFrameAndAreAnnouncedAfterTheThird(bool filledBefore)
        {
            RaceFixture.Make("scheduler").AddComponent<CoroutineScheduler>();
            RacerLoadout loadout = Make(RacerTags.PlayerTag);
            if (filledBefore)
                loadout.abilities.EnsureAll(loadout.gameObject);
            ClassAbility first = loadout.GetAbility(0);
            var log = new EventLog(RaceEvents.AbilitiesReady);
            loadout.StartCoroutine(RacerLoadout.EnsureAbilitiesRoutine, loadout.gameObject);
            Assert.IsNotNull(loadout.GetAbility(0));
            Assert.AreEqual(filledBefore, loadout.GetAbility(1) != null, "one slot in the first frame");
            Frames.Run(2);
            Assert.IsNotNull(loadout.GetAbility(2));
            Assert.AreEqual(0, log.Count(RaceEvents.AbilitiesReady), "three frames even for slots that were there");
            Frames.Run(2);
            Assert.AreEqual(1, log.Count(RaceEvents.AbilitiesReady));
            Assert.AreSame(loadout.gameObject, log.Of(RaceEvents.AbilitiesReady)[0].Get<GameObject>(0));
            if (filledBefore)
                Assert.AreSame(first, loadout.GetAbility(0), "nothing created again");
        }

        [Test]
        public void AbilitySlotsAreCreatedOnceAndIndexThreeDoesNothing()
        {
            RacerLoadout loadout = Make(RacerTags.PlayerTag);
            var log = new EventLog(RaceEvents.AbilitiesReady);
            loadout.EnsureAbilities(loadout.gameObject);
            Assert.IsInstanceOf<SprintAbility>(loadout.GetAbility(0));
            Assert.IsInstanceOf<GuardAbility>(loadout.GetAbility(1));
            Assert.IsInstanceOf<SprintAbility>(loadout.GetAbility(2));
            Assert.AreSame(loadout.GetAbility(1), loadout.GetAbility("guard"));
            ClassAbility first = loadout.GetAbility(0);
            loadout.EnsureAbilities(loadout.gameObject);
            Assert.AreSame(first, loadout.GetAbility(0));
            Assert.AreEqual(2, log.Count(RaceEvents.AbilitiesReady));

            loadout.abilities.IncrementCount(3);
            loadout.abilities.MarkReady(3);
            loadout.abilities.IncrementCount(2);
            loadout.abilities.MarkReady(2);
            Assert.AreEqual(new[] { 0, 0, 1 }, new[] { loadout.GetAbilityCount(0), loadout.GetAbilityCount(1), loadout.GetAbilityCount(2) });
            Assert.IsTrue(loadout.GetAbility(2).ready);
            Assert.IsFalse(loadout.GetAbility(0).ready);
            loadout.ResetAbilities();
            Assert.AreEqual(0, loadout.GetAbilityCount(2));
            Assert.IsFalse(loadout.GetAbility(2).ready);
        }
    }
}
