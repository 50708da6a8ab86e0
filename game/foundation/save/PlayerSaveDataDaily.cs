using System;
using System.Collections.Generic;

// The daily calendar's saved members.
public sealed partial class PlayerSaveData
{
    public List<DailyScheduleEntry> schedule = new List<DailyScheduleEntry>();
    public DateTime nextRollover;
    public DateTime periodStart;
    public int dayIndex;
    public int claimedDays;
    public int claimedOption = -1;
    // When the free daily bonus was last taken.
    public DateTime freeBonusClaimTime;
}
