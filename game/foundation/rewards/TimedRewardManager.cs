using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// Holds the timed rewards, decides whether one may be claimed, claims it and
// schedules its next time. The save keeps every reward's identifier and next
// time and hands them back through StartRestore. The save is read before the
// game data registers the rewards, so a restored time whose reward is not
// registered yet is held until it registers, and saved again meanwhile.
public sealed class TimedRewardManager : SingletonBehaviour<TimedRewardManager>
{
    public const string RewardAvailableEvent = "TimedRewardAvailable";
    // Condition names: the player is logged in to the social network (the
    // social log-in's reward entry), or none.
    public const string SocialLoginCondition = "social_reward";
    public const string NoCondition = "daily_reward";

    static Dictionary<string, int> conditions;
    static Dictionary<string, int> dayRuleNames;

    public List<TimedReward> rewards = new List<TimedReward>();
    public List<TimedReward> claimedRewards = new List<TimedReward>();
    public bool editorLoggedIn;

    // Restored times of rewards not registered yet, in the save's order.
    readonly List<KeyValuePair<string, DateTime>> heldTimes = new List<KeyValuePair<string, DateTime>>();

    public void RegisterReward(TimedReward reward)
    {
        rewards.Add(reward);
        if (reward == null)
            return;
        Debug.Log("Timed rewards: " + reward.Id + " registered, day rule " + reward.dayRule + " at " + reward.timeOfDay);
        int held = heldTimes.FindIndex(h => string.Equals(h.Key, reward.Id));
        if (held < 0)
            return;
        reward.nextTime = heldTimes[held].Value;
        heldTimes.RemoveAt(held);
        Debug.Log("Timed rewards: " + reward.Id + " has its saved next time " + reward.nextTime.ToString("s", CultureInfo.InvariantCulture));
    }

    public bool CanClaim(TimedReward reward)
    {
        if (reward == null)
        {
            Debug.LogError("Timed rewards: no reward to check");
            return false;
        }
        if (conditions == null)
            conditions = new Dictionary<string, int> { { SocialLoginCondition, 0 }, { NoCondition, 1 } };
        int condition;
        if (reward.Id == null || !conditions.TryGetValue(reward.Id, out condition))
        {
            Debug.LogWarning("Timed rewards: " + reward.Id + " has no known condition");
            return false;
        }
        if (condition == 1)
            return true;
        ISocialLogin social = FoundationServices.SocialLogin;
        bool loggedIn = social != null && social.IsLoggedIn;
        if (!loggedIn && Application.isEditor)
            loggedIn = editorLoggedIn;
        return loggedIn;
    }

    public bool UpdateNextTime(TimedReward reward)
    {
        if (reward == null)
            return false;
        reward.nextTime = reward.ComputeNextTime();
        return true;
    }

    public bool Claim(TimedReward reward, bool force)
    {
        if (reward == null)
        {
            Debug.LogError("Timed rewards: no reward to claim");
            return false;
        }
        if (!reward.IsAvailable() && !force)
            return false;
        GrantReward(reward);
        UpdateNextTime(reward);
        Debug.Log("Timed rewards: claimed " + reward.Id + ", next at " + reward.nextTime);
        claimedRewards.Add(reward);
        SaveManager.Save();
        return true;
    }

    // Adds the reward to the player's owned catalogue entries and saves.
    public void GrantReward(TimedReward reward)
    {
        List<string> owned = SaveManager.Data.ownedCatalogIds;
        if (!owned.Contains(reward.Id))
            owned.Add(reward.Id);
        SaveManager.Save();
    }

    // The held times follow the rewards, so a save taken before they register
    // keeps them.
    public List<string> GetRewardIds()
    {
        List<string> ids = rewards.ConvertAll(r => r.Id);
        ids.AddRange(heldTimes.ConvertAll(h => h.Key));
        return ids;
    }

    public List<DateTime> GetNextTimes()
    {
        List<DateTime> times = rewards.ConvertAll(r => r.nextTime);
        times.AddRange(heldTimes.ConvertAll(h => h.Value));
        return times;
    }

    public Coroutine StartWatching(MonoBehaviour host)
    {
        return host.StartCoroutine(Watch());
    }

    public Coroutine StartRestore(MonoBehaviour host, string[] ids, DateTime[] times)
    {
        return host.StartCoroutine(Restore(ids, times));
    }

    // Announces each reward once it becomes available.
    IEnumerator Watch()
    {
        var announced = new HashSet<TimedReward>();
        while (true)
        {
            for (int i = 0; i < rewards.Count; ++i)
            {
                TimedReward reward = rewards[i];
                bool available = reward.enabled && reward.IsAvailable();
                if (available && announced.Add(reward))
                    EventBus.Broadcast(RewardAvailableEvent, reward);
                else if (!available)
                    announced.Remove(reward);
                yield return null;
            }
            yield return null;
        }
    }

    IEnumerator Restore(string[] ids, DateTime[] times)
    {
        int count = Math.Min(ids.Length, times.Length);
        for (int i = 0; i < count; ++i)
        {
            string id = ids[i];
            TimedReward reward = rewards.Find(r => r != null && string.Equals(r.Id, id));
            if (reward != null)
            {
                reward.nextTime = times[i];
                continue;
            }
            heldTimes.RemoveAll(h => string.Equals(h.Key, id));
            heldTimes.Add(new KeyValuePair<string, DateTime>(id, times[i]));
        }
        yield break;
    }

    // Weekday names, Monday first, then the two names of the working week and
    // of the weekend; anything else is every day.
    public static int ParseDayRule(string text)
    {
        if (dayRuleNames == null)
        {
            dayRuleNames = new Dictionary<string, int> {
                { "monday", 1 }, { "tuesday", 2 }, { "wednesday", 3 }, { "thursday", 4 }, { "friday", 5 },
                { "saturday", 6 }, { "sunday", 0 }, { "weekdays", 8 }, { "workdays", 8 }, { "weekend", 9 },
                { "weekends", 9 },
            };
        }
        int rule;
        return text != null && dayRuleNames.TryGetValue(text.ToLower(), out rule) ? rule : 7;
    }
}
