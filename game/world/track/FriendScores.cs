using System.Collections.Generic;
using OrvexEngine;

// The friends' best distances for the race's markers, with the player's own
// best among them, sorted by score (highest first).
public sealed class FriendScores : SingletonBehaviour<FriendScores>
{
    public const string OwnEntryId = "me";
    public const string OwnEntryName = "You";

    public List<SocialPlayer> entries = new List<SocialPlayer>();
    public bool loaded;

    // The player's best distance and its social id on the network in use.
    public static System.Func<int> BestDistance = () => 0;
    public static System.Func<string> OwnId = () => OwnEntryId;

    public List<SocialPlayer> GetEntries()
    {
        return loaded ? entries : null;
    }

    public void SetEntries(List<SocialPlayer> fetched)
    {
        entries = PrepareList(fetched);
        loaded = true;
    }

    // The list without the player's own entry, the own entry and its index (-1 when absent).
    public static List<SocialPlayer> SplitOwnEntry(List<SocialPlayer> result, out SocialPlayer own, out int ownIndex)
    {
        own = null;
        ownIndex = -1;
        var others = new List<SocialPlayer>();
        string id = OwnId();
        for (int i = 0; i < result.Count; ++i)
        {
            if (own == null && result[i].Id == id)
            {
                own = result[i];
                ownIndex = i;
            }
            else
            {
                others.Add(result[i]);
            }
        }
        return others;
    }

    public static List<SocialPlayer> PrepareList(List<SocialPlayer> result)
    {
        var list = new List<SocialPlayer>(result ?? new List<SocialPlayer>());
        int best = BestDistance();
        SocialPlayer own = list.Find(p => p.Id == OwnId());
        if (own != null && own.Score < best)
            own.Score = best;
        if (list.Count == 0 && OwnId() == OwnEntryId)
            list.Add(new SocialPlayer { Id = OwnEntryId, Name = OwnEntryName, Score = best });
        list.Sort(new SocialPlayerDescendingComparer());
        return list;
    }
}
