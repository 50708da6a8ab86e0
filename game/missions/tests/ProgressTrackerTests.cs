using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ProgressTrackerTests : MissionTest
    {
        const string Table = @"{
            'ranks': [0, 100, 250],
            'rank_rewards': [ { 'reward': { 'points': 1 } }, { 'other': 1 }, { 'reward': { 'points': 2 } } ],
            'kind_values': [ { 'kind': 'Daily', 'amount': 7 }, { 'kind': 'Bonus' } ],
            'prices_a': [ { 'item': 'rider_a', 'amount': 40 } ],
            'statistics': [ 'coins', 'jumps' ],
            'groups': [ { 'id': 'g1', 'kind': 'Story', 'reward': { 'points': 5 }, 'missions': [
                { 'id': 'm1', 'stat': 'coins', 'target': 'lots', 'sort': 2 },
                { 'id': 'm2', 'stat': 'coins', 'target': '20', 'qualifier': 'gold', 'difficulty': 'Hard', 'step': 5 } ] } ],
            'achievements': [ { 'id': 'a1', 'stat': 'coins', 'target': 10, 'tag': 'badge' } ],
            'refresh': { 'hours': 3, 'minutes': 0, 'seconds': 0.9 },
            'mission_sets': [
                { 'id': 's1', 'racer': 'rider_a', 'missions': [ { 'id': 'dup', 'stat': 'coins', 'target': 1 } ] },
                { 'id': 's2', 'racer': 'rider_a', 'missions': [ { 'id': 'dup', 'stat': 'jumps', 'target': 2 } ] } ]
        }";

        [Test]
        public void TheTableLoadsItsRecordsWithTheirDefaults()
        {
            Load(Table);
            Assert.IsTrue(tracker.IsLoaded);
            MissionData m1 = tracker.FindGroupMission("m1");
            Assert.AreEqual(1.0f, m1.Target, "a target that is no number");
            Assert.AreEqual(string.Empty, m1.Qualifier);
            Assert.AreEqual(-1, m1.Step);
            Assert.IsTrue(m1.AtLeast);
            Assert.IsFalse(m1.OptionFlag, "absent in the table");
            Assert.AreSame(tracker.FindMissionGroup("g1"), m1.Group);
            MissionData m2 = tracker.FindGroupMission("m2");
            Assert.AreEqual(20f, m2.Target);
            Assert.AreEqual(MissionDifficulty.Hard, m2.Difficulty);
            Assert.AreEqual("gold", m2.Qualifier);
            Assert.AreEqual("badge", ((AchievementData)tracker.FindAchievement("a1")).AchievementTag);
            Assert.AreEqual(7, tracker.GetKindValue((int)ProgressKind.Daily));
            Assert.AreEqual(0, tracker.GetKindValue((int)ProgressKind.Bonus));
            Assert.AreEqual(40, PriceCatalogue.Instance.GetTableA("rider_a"));
            Assert.AreEqual(0f, SaveManager.GetStat("jumps"));
            Assert.AreEqual(TimeSpan.FromHours(27), Data.refreshPeriod);
            Assert.AreEqual("jumps", tracker.FindMissionInSets("dup").StatKey, "the later set's mission");
            Assert.IsNull(tracker.FindMission("m1"), "the plain list holds no group missions");
        }

        [Test]
        public void ARewardsOwnableIdGrantsTheTablesOwnableEntry()
        {
            OwnableCatalog.Reset();
            Load(@"{ 'ownables': [ { 'ownable': 'box_reward', 'variants': [
                         { 'kind': 'AddCounterC', 'value': '2', 'name': 'box_name' } ] } ],
                     'achievements': [ { 'id': 'a1', 'stat': 'coins', 'target': 1,
                                         'reward': { 'ownable': 'box_reward', 'points': 1 } } ] }");
            OwnableEntry entry = OwnableCatalog.Instance.TryGetEntry("box_reward");
            Assert.IsNotNull(entry);
            Assert.AreEqual("box_name", entry.GetFirstVariant().Text5);
            Assert.IsNotNull(MissionServices.Ownables, "the catalogue stands for the rewards' grants");
            int boxes = Data.BoxesOfTypeZero;
            MissionReward reward = tracker.FindAchievement("a1").Reward;
            Assert.IsTrue(AchievementManager.ApplyReward(reward));
            Assert.IsTrue(AchievementManager.ApplyReward(reward), "a reward may give the bundle again");
            Assert.AreEqual(boxes + 4, Data.BoxesOfTypeZero);
            OwnableCatalog.Reset();
        }

        [Test]
        public void RanksFollowTheThresholds()
        {
            Load(Table);
            var cases = new[] { new[] { 99, 0 }, new[] { 100, 1 }, new[] { 1000, 2 }, new[] { -5, 0 } };
            foreach (int[] c in cases)
                Assert.AreEqual(c[1], tracker.GetRankForPoints(c[0]), "points " + c[0]);
            Assert.AreEqual(550, tracker.GetRankThreshold(4));
            Assert.AreEqual(100, tracker.GetRankThreshold(1));
            Assert.AreEqual(50, tracker.GetPointsIntoRank(300));
            Assert.AreEqual(250, tracker.GetMaxRankPoints());
            Assert.AreEqual(1, tracker.GetRankReward(0).ProgressPoints);
            Assert.AreEqual(1, tracker.GetRankReward(1).ProgressPoints);
            Assert.AreEqual(2, tracker.GetRankReward(9).ProgressPoints);
        }

        [Test]
        public void OneThresholdExtrapolatesToZero()
        {
            Load("{ 'ranks': [40] }");
            Assert.AreEqual(0, tracker.GetRankThreshold(1));
            Assert.AreEqual(40, tracker.GetRankThreshold(0));
            Assert.AreEqual(40, tracker.GetMaxRankPoints());
        }

        [Test]
        public void AMissingTableLoadsNothingButCountsAsLoaded()
        {
            Load(null);
            Assert.IsTrue(tracker.IsLoaded);
            Assert.AreEqual(0, tracker.MissionGroups.Count);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }

        [TestCase("{ 'ranks': [1, 2], 'groups': [ ")]
        [TestCase("{ 'ranks': [1, 2], 'groups': [ { 'id': 'g', 'kind': 'Nonsense' } ] }")]
        [TestCase("{ 'ranks': [1, 2], 'groups': [ { 'id': 'g', 'missions': [ { 'id': 'm', 'difficulty': 'Brutal' } ] } ] }")]
        [TestCase("{ 'ranks': [1, 2], 'groups': [ { 'id': 'g', 'missions': [ { 'id': 'm' }, { 'id': 'm' } ] } ] }")]
        [TestCase("{ 'ranks': [1, 2], 'kind_values': [ { 'kind': 'Weekly' } ] }")]
        [TestCase("{ 'ranks': [1, 2], 'ownables': [ { 'ownable': 'odd', 'variants': [ { 'kind': 'AddLuck' } ] } ] }")]
        public void ATableThatCannotLoadLogsOneErrorAndKeepsTheStepsDone(string table)
        {
            Assert.DoesNotThrow(() => Load(table));
            Assert.IsFalse(tracker.IsLoaded);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            bool parses = table.EndsWith("}");
            Assert.AreEqual(parses ? 2 : 0, tracker.GetMaxRankPoints(), "the ranks load before the failing step");
        }

        [Test]
        public void TheTrackerBecomesTheRankTableOfTheSave()
        {
            Load(Table);
            Data.SetProgressPoints(120);
            Assert.AreEqual(1, Data.rank);
            Data.SetProgressPoints(5000);
            Assert.AreEqual(250, Data.GetCappedProgressPoints());
        }

        [Test]
        public void StatisticOperationsStoreAndAnnounceTheChange()
        {
            Load(Table);
            var log = new EventLog(MissionEvents.StatChanged);
            GameObject player = Racer(objects, RacerTags.PlayerTag);
            GameObject other = Racer(objects, RacerTags.OpponentTag);

            tracker.AddStatForPlayer(other, "coins", 3f, string.Empty);
            Assert.AreEqual(0f, SaveManager.GetStat("coins"));
            Assert.AreEqual(0, log.entries.Count);

            tracker.AddStatForPlayer(player, "coins", 3f, "q");
            Assert.AreEqual(3f, SaveManager.GetStat("coins"));
            tracker.RaiseStatTo("coins", 3f, string.Empty);
            tracker.RaiseStatTo("coins", float.NaN, string.Empty);
            Assert.AreEqual(1, log.entries.Count, "equal or NaN values change nothing");
            tracker.RaiseStatTo("coins", 10f, string.Empty);
            Assert.AreEqual(7f, Args(log.entries[1].Value)[1], "the difference, not the value");
            tracker.SetStatAndNotify("coins", 10f, "x");
            CollectionAssert.AreEqual(new object[] { "coins", 0f, "x" }, Args(log.entries[2].Value));

            log.entries.Clear();
            tracker.CountQualified("coins", 1f, "gold");
            Assert.AreEqual(2, log.entries.Count);
            Assert.AreEqual("gold", Args(log.entries[0].Value)[2]);
            Assert.AreEqual(string.Empty, Args(log.entries[1].Value)[2]);
            Assert.AreEqual(11f, SaveManager.GetStat("coins"), "stored once");

            log.entries.Clear();
            SaveManager.EnsureStat(PlayerProgressTracker.KindCountA);
            tracker.CountKindA(other, "boost");
            Assert.AreEqual(1, log.entries.Count);
            Assert.AreEqual(string.Empty, Args(log.entries[0].Value)[2]);
            Assert.AreEqual(0f, SaveManager.GetStat(PlayerProgressTracker.KindCountA));
        }

        [Test]
        public void AnUnknownStatisticStillAnnouncesItsChangeFromZero()
        {
            Load(Table);
            var log = new EventLog(MissionEvents.StatChanged);
            tracker.SetStatAndNotify("unknown", 4f, string.Empty);
            Assert.AreEqual(4f, Args(log.entries[0].Value)[1]);
            Assert.AreEqual(2, LogProbe.LogEntryCount(), "the get and the set report the key");
        }

        [TestCase("gate_MARKED_1", true)]
        [TestCase("_marked", true)]
        [TestCase("gate_Marked", true)]
        [TestCase("gate_mark", false)]
        [TestCase(null, false)]
        public void MarkedNamesIgnoreTheCase(string name, bool marked)
        {
            Load(Table);
            Assert.AreEqual(marked, tracker.IsMarkedName(name));
        }

        [Test]
        public void TheMarkQualifierBelongsToTheMarkedNameOnly()
        {
            Load(Table);
            Assert.AreEqual(PlayerProgressTracker.MarkQualifier, tracker.GetMarkQualifier(PlayerProgressTracker.MarkedName));
            Assert.IsNull(tracker.GetMarkQualifier("other"));
            Assert.IsNull(tracker.GetMarkQualifier(null));
        }

        [Test]
        public void MissionStatusFollowsTheSavedLists()
        {
            Load(Table);
            MissionData m1 = tracker.FindGroupMission("m1");
            Assert.AreEqual(0, m1.GetStatus());
            Data.finishedMissionHashes.Add(m1.GetIdHash());
            Assert.AreEqual(2, m1.GetStatus());
            Data.unannouncedMissionIds.Add("m1");
            Assert.AreEqual(1, m1.GetStatus());
            Assert.AreEqual(GameUtility.HashString("m1"), m1.GetIdHash());
        }

        [Test]
        public void RewardsCopyEverythingButTheOwnable()
        {
            var reward = new MissionReward { OwnableId = "box", ItemId = "i", ProgressPoints = 3, Multiplier = 1.5f, Flag = true };
            var copy = new MissionReward();
            copy.CopyFrom(reward);
            Assert.IsNull(copy.OwnableId);
            Assert.AreEqual("i", copy.ItemId);
            Assert.AreEqual(3, copy.ProgressPoints);
            Assert.AreEqual(1.5f, copy.Multiplier);
            Assert.IsTrue(copy.Flag);
            Assert.AreEqual(string.Empty, new MissionReward().SecondaryItemId);
        }

        [Test]
        public void OwnedRewardItemsBecomeCurrency()
        {
            Load("{ 'prices_a': [ { 'item': 'p1', 'amount': 30 }, { 'item': 'rider_c', 'amount': 45 } ], 'prices_b': [ { 'price': 'board_b', 'amount': 12 } ] }");
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                "{ \"tables\": [ { \"rider_b\": { \"prices\": [\"p1\", \"p2\"] }, \"rider_c\": {} } ] }");
            var riderB = new OwnedItemRecord("rider_b", true);
            riderB.UnlockedVariants.Add(PlayerSaveData.DefaultVariantId);
            Data.ownedItems[0].Add(riderB);
            var riderC = new OwnedItemRecord("rider_c", false);
            riderC.SetCount(1);
            Data.ownedItems[0].Add(riderC);
            var boardB = new OwnedItemRecord("board_b", true);
            boardB.UnlockedVariants.Add(PlayerSaveData.DefaultVariantId);
            Data.ownedItems[1].Add(boardB);

            var reward = new MissionReward { ItemId = "rider_b", OwnedItemId = "rider_c", SecondaryItemId = "board_b", CurrencyAmount = 1 };
            reward.ConvertOwnedItems();
            Assert.AreEqual(1 + 30 + 45 + 12, reward.CurrencyAmount);
            Assert.AreEqual(string.Empty, reward.ItemId + reward.OwnedItemId + reward.SecondaryItemId);

            var notOwned = new MissionReward { ItemId = "rider_x", OwnedItemId = "rider_b", SecondaryItemId = "board_x" };
            notOwned.ConvertOwnedItems();
            Assert.AreEqual(0, notOwned.CurrencyAmount);
            Assert.AreEqual("rider_x", notOwned.ItemId);
            Assert.AreEqual("rider_b", notOwned.OwnedItemId, "never counted");
        }

        [Test]
        public void TemplatesLoadOnlyWithAnEnabledTutorialAndFallBackToDefaults()
        {
            const string table = "{ 'templates': [ { 'id': 't1', 'stat': 'coins', 'target': 3, 'category': 'Nope', 'mode': 'Count', 'flag_a': 'yes', 'flag_b': 'no' } ] }";
            Load(table);
            Assert.IsFalse(tracker.HasMissionTemplate("t1"));
            objects.DestroyAll(true);
            Tutorial.Current = new Tutorial();
            Load(table);
            MissionTemplate template = tracker.FindMissionTemplate("t1");
            Assert.AreEqual(MissionTemplateCategory.Tutorial, template.Category);
            Assert.AreEqual(MissionTemplateMode.Count, template.Mode);
            Assert.IsTrue(template.FlagA);
            Assert.IsFalse(template.FlagB);
            MissionData made = tracker.CreateMissionFromTemplate("t1");
            Assert.AreEqual(3f, made.Target);
            Assert.IsTrue(made.AtLeast);
            Assert.IsNull(tracker.CreateMissionFromTemplate("t2"));
        }

        [Test]
        public void ASetDateOfAnotherFormatLogsAndReadsTheDefault()
        {
            Assert.AreEqual(new DateTime(2026, 3, 4, 5, 6, 7), MissionSet.ParseDate("2026-03-04 05:06:07"));
            Assert.AreEqual(default(DateTime), MissionSet.ParseDate("4 March"));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }
    }
}
