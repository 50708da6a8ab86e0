using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RacerLoadoutSaveTests : RaceTest
    {
        RacerLoadout loadout;
        PlayerSaveData data;

        [SetUp]
        public void Begin()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""rider_a"": {""stats"": [7, 2, 1]}}, {""board_a"": {""stats"": [3, 1, 1, 0, 4]}}],
                   ""bonus"": [0, 0, 1]}");
            loadout = RaceFixture.MakeRacer(RacerTags.PlayerTag).GetComponent<RacerLoadout>();
            loadout.abilities.EnsureAll(loadout.gameObject);
            data = SaveManager.Data;
            data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            data.ownedItems[1].Add(new OwnedItemRecord("board_a", true));
            data.SetSelectedItemId(0, "rider_a");
            data.SetSelectedItemId(1, "board_a");
            RacerEntry entry = RaceFixture.Session.firstRacerEntry;
            entry.firstDefinitionId = "rider_a";
            entry.secondDefinitionId = "board_a";
        }

        static RacerEntryAbility Ability(string kind)
        {
            return new RacerEntryAbility { kindName = kind };
        }

        [Test]
        public void TheSelectionsKindsWriteOverTheEntrysFirstOnesAndEachKindIsReady()
        {
            RacerEntry entry = RaceFixture.Session.firstRacerEntry;
            entry.abilities.Add(Ability("Guard"));
            entry.abilities.Add(Ability("Strike"));
            entry.abilities.Add(Ability("Guard"));
            data.GetSelectedItem(0).OtherIds.AddRange(new[] { "Strike", null, "Sprint" });
            loadout.SetupFromSave(data);
            CollectionAssert.AreEqual(new[]
            {
                ClassAbility.AbilityTypes.Strike, ClassAbility.AbilityTypes.Strike, ClassAbility.AbilityTypes.Sprint,
                ClassAbility.AbilityTypes.Sprint, ClassAbility.AbilityTypes.Sprint, ClassAbility.AbilityTypes.Sprint,
            }, loadout.abilityTypes);
            Assert.IsTrue(loadout.GetAbility(0).ready && loadout.GetAbility(1).ready && loadout.GetAbility(2).ready);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(1, FoundationFixture.Logged(3, "rides the saved rider_a on board_a, health 10"));
        }

        // The race session's entry names no definitions: it rides the save's
        // selection, read again after the player chose another rider.
        [Test]
        public void TheSessionsEntryTakesTheHealthOfTheSavedSelection()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""rider_a"": {""stats"": [7]}, ""rider_b"": {""stats"": [2]}}, {""board_a"": {""stats"": [3]}}]}");
            GameDataTables.Reset();
            data.ownedItems[0].Add(new OwnedItemRecord("rider_b", true));
            RaceSession session = RaceSessionTests.MakeSession();
            RaceServices.Session = session;
            loadout.SetupFromSave(data);
            Assert.AreEqual(10, loadout.health);
            data.SetSelectedItemId(0, "rider_b");
            loadout.SetupFromSave(data);
            Assert.AreEqual(5, loadout.maxHealth);
            Assert.AreEqual("rider_b", session.FirstRacerEntry.firstDefinitionId);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "rides the saved rider_b on board_a, health 5"));
        }

        [Test]
        public void HealthSlotsAndFlagsComeFromTheEntryAndTheSave()
        {
            data.GetSelectedItem(1).OtherIds.AddRange(new[] { "slot_x", "slot_y" });
            data.flagD = true;
            data.flagE = false;
            data.flagF = false;
            data.flagG = true;
            loadout.statusF = 4;
            loadout.SetupFromSave(data);
            Assert.AreEqual(10, loadout.maxHealth);
            Assert.AreEqual(10, loadout.health);
            Assert.AreEqual(0, loadout.statusF);
            CollectionAssert.AreEqual(new[] { "slot_x", "slot_y", null }, RaceFixture.Session.firstRacerEntry.slotIds);
            // Third, second, first, fourth.
            Assert.IsFalse(loadout.flagA);
            Assert.IsFalse(loadout.flagB);
            Assert.IsTrue(loadout.flagC);
            Assert.IsTrue(loadout.flagD);
        }

        [Test]
        public void WithoutASelectedFirstItemOneErrorAndTheLoadoutStays()
        {
            data.SetSelectedItemId(0, "rider_missing");
            loadout.health = 3;
            loadout.SetupFromSave(data);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no selected first item"));
            Assert.AreEqual(3, loadout.health);
        }

        [Test]
        public void WithoutASessionsEntryOneErrorAndTheLoadoutStays()
        {
            RaceServices.Session = null;
            loadout.health = 3;
            loadout.SetupFromSave(data);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no racer entry"));
            Assert.AreEqual(3, loadout.health);
        }
    }
}
