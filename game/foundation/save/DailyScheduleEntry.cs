using System;

// One day of the daily calendar: when it begins and its three reward options.
public sealed class DailyScheduleEntry
{
    public MissionReward[] Rewards = new MissionReward[3];
    public int Day;
    public TimeSpan TimeOfDay;
}
