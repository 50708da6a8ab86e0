using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SavedItemTests : RaceTest
    {
        static PlayerSaveData Data
        {
            get { return SaveManager.Data; }
        }

        static void Tables(string firstTable)
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, ("{ 'tables': [ " + firstTable + " ] }").Replace('\'', '"'));
        }

        [Test]
        public void AFreshRecordIsOwnedOnFirstLookUnlessItWasCounted()
        {
            var record = new OwnedItemRecord("rider_a", false);
            Assert.IsTrue(record.IsOwned());
            Assert.IsTrue(record.Owned);
            var counted = new OwnedItemRecord("rider_b", false);
            counted.SetCount(3);
            counted.SetCount(0);
            Assert.IsTrue(counted.Counted, "stays counted at 0");
            Assert.IsFalse(counted.IsOwned());
            counted.SetOwned(true);
            counted.SetOwned(false);
            Assert.IsTrue(counted.IsOwned(), "an owned record stays owned");
        }

        [Test]
        public void ACountIsNeverNegative()
        {
            var record = new OwnedItemRecord();
            record.SetCount(-5);
            Assert.AreEqual(0, record.Count);
            Assert.IsFalse(record.Counted);
            Assert.AreEqual(new int[3], record.Levels);
        }

        [Test]
        public void ADateTextIsParsedOnlyWhenItChanged()
        {
            var now = new DateTime(2026, 1, 2, 3, 4, 5);
            GameClock.Now = () => now;
            var record = new OwnedItemRecord("rider_a", true);
            Assert.AreEqual(now, record.GetDate());
            record.DateText = "not a date";
            now = new DateTime(2026, 6, 1, 0, 0, 0);
            Assert.AreEqual(now, record.GetDate(), "an unparsable text reads as now");
            now = new DateTime(2027, 1, 1, 0, 0, 0);
            Assert.AreEqual(new DateTime(2026, 6, 1, 0, 0, 0), record.GetDate(), "not parsed again");
            var set = new DateTime(2025, 12, 24, 18, 30, 0);
            record.SetDate(set);
            Assert.AreEqual(set, record.GetDate());
        }

        [Test]
        public void CountersReadZeroUntilStored()
        {
            Assert.AreEqual(0, Data.GetItemCounter("x"));
            Assert.IsFalse(Data.ItemCounters.ContainsKey("x"), "reading creates nothing");
            Data.AddToItemCounter("x", 3);
            Assert.AreEqual(3, Data.GetItemCounter("x"));
            Data.AddToItemCounter("x", -5);
            Assert.AreEqual(-2, Data.GetItemCounter("x"), "not clamped");
            Data.SetItemCounter("y", 0);
            Assert.IsTrue(Data.ItemCounters.ContainsKey("y"));
        }

        [Test]
        public void RecordedContentIsCountedOverEveryEntry()
        {
            Assert.AreEqual(0, Data.CountRecordedContent());
            Data.RecordedContent["e1"] = new List<string> { "c1", "c2" };
            Data.RecordedContent["e2"] = new List<string> { "c3", "c4", "c5" };
            Assert.AreEqual(5, Data.CountRecordedContent());
            Assert.IsTrue(Data.IsContentRecorded(new ContentDefinition { id = "c2", entryId = "e1" }));
            Assert.IsFalse(Data.IsContentRecorded(new ContentDefinition { id = "c3", entryId = "e1" }));
            Assert.IsFalse(Data.IsContentRecorded(new ContentDefinition { id = "c1", entryId = "e9" }));
            Assert.IsFalse(Data.IsContentRecorded(new ContentDefinition { id = "c1" }));
            Assert.IsFalse(Data.IsContentRecorded(null));
        }

        [Test]
        public void IdListsAnswerMembership()
        {
            Data.IdListA.Add("flow");
            Assert.IsTrue(Data.IdListAContains("flow"));
            Assert.IsFalse(Data.IdListAContains("Flow"));
            Assert.IsFalse(Data.IdListBContains("flow"));
            Assert.IsFalse(Data.IdListBContains(null));
        }

        [TestCase(false, 1, new[] { "A", "C" })]
        [TestCase(true, 1, new[] { "A", "C" })]
        [TestCase(true, 0, new[] { "A", "y", "C" })]
        [TestCase(true, -1, new[] { "A", "y", "C" })]
        [TestCase(false, -1, new[] { "A", "*", "C" })]
        public void SlotIdsFillPlaceholdersWithTheChosenIds(bool owned, int excluded, string[] expected)
        {
            Tables("{ 'rider_a': { 'slots': [ 'A', '*', 'C' ], 'alt_slots': [ '*', '*', '*' ] } }");
            if (owned)
            {
                var record = new OwnedItemRecord("rider_a", true);
                record.OtherIds.AddRange(new[] { "x", "y" });
                Data.ownedItems[0].Add(record);
            }
            CollectionAssert.AreEqual(expected, Data.GetSlotIdsExcept("rider_a", excluded));
            Assert.AreEqual(owned ? 1 : 0, LogProbe.LogEntryCount());
        }

        [Test]
        public void AlternateSlotsSkipPlaceholdersWithoutAChoice()
        {
            Tables("{ 'rider_a': { 'slots': [ 'A' ], 'alt_slots': [ '*', '*', '*' ] } }");
            var record = new OwnedItemRecord("rider_a", true) { UseAlternateSlots = true };
            record.OtherIds.AddRange(new[] { "x", "" });
            Data.ownedItems[0].Add(record);
            CollectionAssert.AreEqual(new[] { "x" }, Data.GetSlotIdsExcept("rider_a", -1));
            CollectionAssert.IsEmpty(Data.GetSlotIdsExcept("unknown", -1));
            CollectionAssert.IsEmpty(Data.GetSlotIdsExcept(null, -1));
        }

        const string AbilityTable = @"{
            'rider_a': { 'levels': 3, 'abilities': [
                { 'name': 'dash', 'kind': 1, 'value': 2, 'key': 'v1', 'linked': 'rider_a' },
                { 'name': 'shield', 'kind': 2, 'value': 0, 'key': 'v2', 'linked': 'rider_a' },
                { 'name': 'ghost', 'kind': 3, 'value': 1, 'key': 'v3', 'linked': 'missing' },
                { 'name': 'nokey', 'kind': 4, 'value': 1, 'linked': 'rider_a' } ] },
            'rider_b': { 'slots': [] } }";

        void OwnAbilities(int level)
        {
            Tables(AbilityTable);
            var record = new OwnedItemRecord("rider_a", true);
            record.UnlockedVariants.AddRange(new[] { "v1", "v2", "v3" });
            Data.ownedItems[0].Add(record);
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_b", true));
            Data.tableV["rider_a"] = level;
        }

        // The switch stays set for the rest of the process once stored, so
        // both of its states are checked here, unset first.
        [Test]
        public void ActiveAbilitiesNeedTheirVariantAndWithTheSwitchTheLinkedLevel()
        {
            OwnAbilities(1);
            CollectionAssert.AreEqual(new[] { "dash", "shield" }, Data.GetActiveAbilities().ConvertAll(a => a.Name));
            GameConfig.AddIfAbsent(PlayerSaveData.AbilityLevelSwitch, "true");
            CollectionAssert.IsEmpty(Data.GetActiveAbilities(), "below the last level");
            Data.tableV["rider_a"] = 2;
            CollectionAssert.AreEqual(new[] { "dash", "shield" }, Data.GetActiveAbilities().ConvertAll(a => a.Name));
        }

        [Test]
        public void AnAbilityWithoutValueIsNeverActive()
        {
            OwnAbilities(2);
            Assert.IsTrue(Data.HasActiveAbility("dash"));
            Assert.IsFalse(Data.HasActiveAbility("shield"), "value 0.0");
            Assert.IsTrue(Data.HasActiveAbility("ghost"), "the linked definition is not looked at");
            Assert.IsFalse(Data.HasActiveAbility("nokey"));
            Assert.IsFalse(Data.HasActiveAbility("other"));
        }
    }
}
