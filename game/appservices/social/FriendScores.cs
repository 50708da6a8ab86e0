using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The friends' best distances for the race's markers, with the player's own
// best among them, sorted by score (highest first).
public sealed class FriendScores : SingletonBehaviour<FriendScores>
{
    public const string OwnEntryId = "me";
    public const string OwnEntryName = "You";

    // How long the fetch waits for a network's friend list.
    public const float FriendsWaitSeconds = 10f;

    public List<SocialPlayer> entries = new List<SocialPlayer>();
    public bool loaded;

    // The player's best distance and its social id on the network in use.
    public static System.Func<int> BestDistance = () => SavedHighScore.Get();
    public static System.Func<string> OwnId = NetworkOwnId;
    // Whether the social networks can be reached; a game whose services run
    // on a network the device's probe does not see sets its own.
    public static System.Func<bool> NetworkReachable = () => GameUtility.NetworkReachable();

    static bool FacebookLoggedIn
    {
        get { return FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn; }
    }

    static bool GameCenterSignedIn
    {
        get { return GameCenterManager.Exists && GameCenterManager.Instance.IsAuthenticated; }
    }

    // The Facebook id when logged in, else the Game Center id, else the own entry's.
    static string NetworkOwnId()
    {
        string id = null;
        if (FacebookLoggedIn)
            id = FacebookFlow.Instance.LocalPlayerId;
        else if (GameCenterSignedIn && GameCenterManager.Instance.LocalPlayer != null)
            id = GameCenterManager.Instance.LocalPlayer.Id;
        return string.IsNullOrEmpty(id) ? OwnEntryId : id;
    }

    public override void Start()
    {
        base.Start();
        StartCoroutine(FetchRoutine());
    }

    public IEnumerator FetchRoutine()
    {
        while (SaveManager.Data == null || !(FacebookFlow.Exists || GameCenterManager.Exists))
            yield return null;
        if (!NetworkReachable())
        {
            Debug.Log("FriendScores: no network, no friends' scores");
            yield break;
        }
        var fetched = new List<SocialPlayer>();
        if (FacebookLoggedIn)
        {
            FacebookFlow flow = FacebookFlow.Instance;
            if (!flow.FriendsReceived)
                flow.RequestFriends();
            yield return StartCoroutine(WaitFor(() => flow.FriendsReceived));
            if (!flow.FriendsReceived)
                Debug.LogError("FriendScores: the Facebook friends' scores could not be asked for");
            foreach (FacebookPlayer friend in flow.CopyPlayingFriends())
                fetched.Add(friend);
        }
        else if (GameCenterSignedIn)
        {
            GameCenterManager manager = GameCenterManager.Instance;
            if (!manager.FriendsLoaded)
                manager.LoadFriends();
            yield return StartCoroutine(WaitFor(() => manager.FriendsLoaded));
            if (!manager.FriendsLoaded)
                Debug.LogError("FriendScores: the Game Center friends' scores could not be asked for");
            foreach (GameCenterPlayer friend in manager.CopyFriends())
                fetched.Add(friend);
        }
        Debug.Log("FriendScores: " + fetched.Count + " friends' scores fetched");
        fetched.Add(new SocialPlayer { Id = OwnId(), Name = OwnEntryName, Score = BestDistance() });
        entries = PrepareList(fetched);
        StartCoroutine(PictureRoutine());
        loaded = true;
    }

    static IEnumerator WaitFor(System.Func<bool> done)
    {
        for (float waited = 0f; !done() && waited < FriendsWaitSeconds; waited += Time.deltaTime)
            yield return null;
    }

    // Each entry's picture from the network that listed it (the entries' own
    // loaders), one request per frame; scores answered meanwhile re-sort the list.
    public IEnumerator PictureRoutine()
    {
        List<SocialPlayer> list = entries;
        for (int i = 0; i < list.Count; ++i)
        {
            if (list[i].Picture == null)
                list[i].LoadPicture();
            yield return null;
        }
        Debug.Log("FriendScores: pictures asked for " + list.Count + " entries");
        list.Sort(new SocialPlayerDescendingComparer());
    }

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
        // A player who never scored has no marker of their own.
        list.RemoveAll(p => p.Id == OwnId() && p.Score <= 0);
        list.Sort(new SocialPlayerDescendingComparer());
        return list;
    }
}
