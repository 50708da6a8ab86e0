using System;
using Newtonsoft.Json.Linq;

// The calendar's days from the mission table's schedule node, which the
// progress tracker hands over while it reads the table: per day its index,
// the time of day it begins and up to three reward options.
public partial class DailyClock
{
    public const string ScheduleKey = "daily_schedule";
    public const string DayKey = "day";
    public const string RewardsKey = "rewards";
    public const string OptionKey = "option";
    public static readonly string[] TimeKeys = { "hours", "minutes", "seconds", "milliseconds" };
    public const int OptionCount = 3;

    // Replaces the saved schedule: it always follows the table.
    public void LoadSchedule(JToken days)
    {
        SaveManager.Data.schedule.Clear();
        var list = days as JArray;
        if (list != null)
        {
            foreach (JToken day in list)
                LoadDay(day);
        }
        MarkScheduleLoaded();
    }

    void LoadDay(JToken day)
    {
        int index = MissionNode.Int(day, DayKey);
        var time = new TimeSpan(0, MissionNode.Int(day, TimeKeys[0]), MissionNode.Int(day, TimeKeys[1]),
                                MissionNode.Int(day, TimeKeys[2]), MissionNode.Int(day, TimeKeys[3]));
        var rewards = MissionNode.Child(day, RewardsKey) as JArray;
        if (rewards == null)
            return;
        for (int k = 0; k < OptionCount && k < rewards.Count; ++k)
        {
            JToken reward = rewards[k];
            AddScheduleEntry(index, MissionNode.Int(reward, OptionKey), new MissionReward(reward), time);
        }
    }
}
