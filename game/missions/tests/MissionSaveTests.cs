using System;
using System.Collections.Generic;
using NUnit.Framework;
using Newtonsoft.Json;

namespace Game.Tests
{
    // Progress, mission records, owned items and counters written by one
    // save and read back by a load: in this process below, and in a new
    // process through the save hand-off test.
    public static class MissionSaveRoundTrip
    {
        public static void Fill(PlayerSaveData d)
        {
            d.statistics["coins"] = 12.5f;
            var record = new SavedMissionRecord("m1") { Skipped = true };
            record.Values["coins"] = 7.25;
            d.missionRecords.Add(record);
            d.achievementRecords.Add(new SavedMissionRecord("a1") { Collected = true });
            d.finishedMissionIds.Add("m0");
            d.finishedMissionHashes.Add(GameUtility.HashString("m0"));
            d.unannouncedMissionIds.Add("m0");
            d.completedAchievementIds.Add("a2");
            d.claimedAchievementIds.Add("a3");
            d.completedGroupIds.Add("g1");
            d.slotMissionIds.AddRange(new[] { "d1", "d2", "d3" });
            d.nextRefreshTime = new DateTime(2026, 5, 11, 3, 0, 0);
            d.refreshPeriod = TimeSpan.FromHours(27);
            var sets = new SavedMissionSetRecord { activeSetId = "s1", reward = new MissionReward { ProgressPoints = 3 } };
            sets.completedSetIds.Add("s0");
            sets.collectedMissionIds.Add("x");
            sets.missionRecords.Add(new SavedMissionRecord("x") { Collected = true });
            d.missionSetRecords["rider_default"] = sets;
            d.ItemCounters["key"] = 3;
            d.RecordedContent["e1"] = new List<string> { "c1", "c2" };
            d.IdListA.Add("flow");
            d.IdListB.Add("other");
            d.racesWithoutMission = 4;
            d.dayIndex = 3;
            d.claimedDays = 4;
            d.claimedOption = 2;
            d.periodStart = new DateTime(2026, 5, 10, 8, 0, 0);
            d.nextRollover = new DateTime(2026, 5, 11, 8, 0, 0);
            var owned = new OwnedItemRecord("rider_chosen", true) { UseAlternateSlots = true };
            owned.OtherIds.Add("y");
            owned.SetCount(2);
            owned.SetDate(new DateTime(2025, 7, 8, 9, 10, 11));
            d.ownedItems[0].Add(owned);
        }

        // The loaded data equals what Fill stored.
        public static void Check(PlayerSaveData d)
        {
            var expected = new PlayerSaveData();
            Fill(expected);
            string[] members = {
                "statistics", "missionRecords", "achievementRecords", "finishedMissionIds", "finishedMissionHashes",
                "unannouncedMissionIds", "completedAchievementIds", "claimedAchievementIds", "completedGroupIds",
                "slotMissionIds", "missionSetRecords", "ItemCounters", "RecordedContent", "IdListA", "IdListB",
                "racesWithoutMission", "dayIndex", "claimedDays", "claimedOption", "periodStart", "nextRollover",
            };
            foreach (string member in members)
                Assert.AreEqual(Json(typeof(PlayerSaveData).GetField(member).GetValue(expected)),
                                Json(typeof(PlayerSaveData).GetField(member).GetValue(d)), member);
            Assert.AreEqual(expected.nextRefreshTime, d.nextRefreshTime);
            Assert.AreEqual(expected.refreshPeriod, d.refreshPeriod);
            OwnedItemRecord owned = d.FindOwnedItem(0, "rider_chosen");
            Assert.IsTrue(owned.UseAlternateSlots);
            CollectionAssert.AreEqual(new[] { "y" }, owned.OtherIds);
            Assert.AreEqual(2, owned.Count);
            Assert.AreEqual(new DateTime(2025, 7, 8, 9, 10, 11), owned.GetDate());
        }

        static string Json(object value)
        {
            return JsonConvert.SerializeObject(value);
        }
    }

    [TestFixture]
    public class MissionSaveTests : MissionTest
    {
        [Test]
        public void ProgressSurvivesASaveAndALoad()
        {
            MissionSaveRoundTrip.Fill(Data);
            SaveManager.Save();
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            MissionSaveRoundTrip.Check(SaveManager.Data);
        }
    }
}
