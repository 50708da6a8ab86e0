using System;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The mission table's timed rewards: each element is { "ownable": ID,
// "enabled": bool (true when absent), "day": a day rule's name (every day
// when absent or unknown), the daily schedule's four time keys (the time of
// day), "variants": as the ownables' }. Each becomes a reward of the timed
// reward manager; an id it holds already (the menu read the table before)
// is left as it is, with its time.
public sealed partial class PlayerProgressTracker
{
    public const string TimedRewardsKey = "timed_rewards";

    static void LoadTimedRewards(JToken root)
    {
        JToken node = MissionNode.Child(root, TimedRewardsKey);
        // A race level played on its own has no start-up scene, so no manager.
        if (!MissionNode.IsPresent(node) || !TimedRewardManager.Exists)
            return;
        TimedRewardManager manager = TimedRewardManager.Instance;
        ForEach(node, element =>
        {
            string id = MissionNode.Text(element, "ownable");
            if (string.IsNullOrEmpty(id))
            {
                Debug.LogError("PlayerProgressTracker: a timed reward of the mission table has no id; it is left out");
                return;
            }
            if (manager.rewards.Exists(r => r != null && r.Id == id))
                return;
            var reward = new TimedReward {
                Id = id,
                enabled = MissionNode.Bool(element, "enabled", true),
                dayRule = TimedRewardManager.ParseDayRule(MissionNode.Text(element, "day")),
                timeOfDay = new TimeSpan(0, MissionNode.Int(element, DailyClock.TimeKeys[0]),
                                         MissionNode.Int(element, DailyClock.TimeKeys[1]),
                                         MissionNode.Int(element, DailyClock.TimeKeys[2]),
                                         MissionNode.Int(element, DailyClock.TimeKeys[3])),
            };
            ForEach(element, VariantsKey, variant => reward.Variants.Add(ReadOwnableVariant(variant)));
            manager.RegisterReward(reward);
        });
    }
}
