// Saving and loading of the daily calendar's day, under keys of their own
// (never change one). The schedule itself comes from the table at each start.
public sealed partial class SaveManager
{
    public static class DailyKeys
    {
        public const string DayIndex = "dailyDayIndex";
        public const string ClaimedDays = "dailyClaimedDays";
        public const string ClaimedOption = "dailyClaimedOption";
        public const string PeriodStart = "dailyPeriodStart";
        public const string NextRollover = "dailyNextRollover";
        public const string FreeBonusClaimTime = "dailyFreeBonusTime";
    }

    static void SaveDailyFields(PlayerSaveData d)
    {
        Json(DailyKeys.DayIndex, d.dayIndex);
        Json(DailyKeys.ClaimedDays, d.claimedDays);
        Json(DailyKeys.ClaimedOption, d.claimedOption);
        Date(DailyKeys.PeriodStart, d.periodStart);
        Date(DailyKeys.NextRollover, d.nextRollover);
        Date(DailyKeys.FreeBonusClaimTime, d.freeBonusClaimTime);
    }

    static void LoadDailyFields(PlayerSaveData d)
    {
        Json(DailyKeys.DayIndex, ref d.dayIndex);
        Json(DailyKeys.ClaimedDays, ref d.claimedDays);
        Json(DailyKeys.ClaimedOption, ref d.claimedOption);
        Date(DailyKeys.PeriodStart, ref d.periodStart);
        Date(DailyKeys.NextRollover, ref d.nextRollover);
        Date(DailyKeys.FreeBonusClaimTime, ref d.freeBonusClaimTime);
    }
}
