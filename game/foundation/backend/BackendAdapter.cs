using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The game's layer over the backend: score submission, leaderboards (top,
// group, around the player, from an offset), ranks and the server clock,
// the player's leaderboard identity and name, and the leaderboard pictures.
// BackendAdapterCallbacks.cs holds the answers' handling.
public sealed partial class BackendAdapter : MonoBehaviour
{
    public const string DatabaseName = "game";
    public const string ProfileCollection = "profiles";
    public const string LookupKey = "_$owner";
    public const string NameKey = "name";
    public const string FacebookFlagKey = "facebook";
    // The backend's answer for a user without a score in a game.
    public const string NoScoreYetText = "has no score";
    public const string GuestNameKey = "guest_name";
    const string PicturePrefix = "https://graph.social.example/";
    const string PictureSuffix = "/picture?type=square";
    const int PlaceholderPictureWidth = 8;

    public static BackendAdapter Instance;
    // The device's unique identifier.
    public static Func<string> DeviceId = () => SystemInfo.deviceUniqueIdentifier;

    public List<Texture> defaultAvatars = new List<Texture>();
    public List<LeaderboardItem> lastLeaderboard = new List<LeaderboardItem>();

    void Awake()
    {
        Instance = this;
    }

    static BackendServices Services
    {
        get { return BackendServices.Instance; }
    }

    // False (with an error logged) when there is no backend to ask.
    static bool Ready(string operation)
    {
        if (Services != null && Services.IsReady)
            return true;
        Debug.LogError("Backend: " + operation + " without a backend client");
        return false;
    }

    public string GetUserId()
    {
        IPlayerIdentity identity = FoundationServices.PlayerIdentity;
        if (identity != null && identity.FacebookLoggedIn)
        {
            Debug.Log("Backend: social user " + identity.FacebookUserId);
            return identity.FacebookUserId;
        }
        if (identity != null && identity.GameCenterAuthenticated)
            return identity.GameCenterPlayerId;
        return DeviceId();
    }

    public bool IsFacebookUser()
    {
        IPlayerIdentity identity = FoundationServices.PlayerIdentity;
        return identity != null && identity.FacebookLoggedIn;
    }

    public string GetDisplayName()
    {
        IPlayerIdentity identity = FoundationServices.PlayerIdentity;
        if (identity != null && identity.FacebookLoggedIn)
        {
            Debug.Log("Backend: social name " + identity.FacebookName);
            return identity.FacebookName;
        }
        if (identity != null && identity.GameCenterAuthenticated)
        {
            Debug.Log("Backend: game network alias " + identity.GameCenterAlias);
            return identity.GameCenterAlias;
        }
        string device = DeviceId() ?? string.Empty;
        string shortId = device.Length > 8 ? device.Substring(0, 8) : device;
        return LocalizationStringTable.Instance.GetString(GuestNameKey) + "(" + shortId + ")";
    }

    // failure, when given, hears of a submission that did not reach the backend.
    public void SubmitScore(string game, string userId, string displayName, bool isFacebook, double score,
                            Action failure = null)
    {
        if (!Ready("SubmitScore"))
        {
            if (failure != null)
                failure();
            return;
        }
        var callback = new SubmitScoreCallback(game, userId, displayName, isFacebook, score, failure);
        Services.client.SetCurrentUser(userId);
        Services.scoreService.GetScoresByUser(game, userId, callback);
    }

    internal LeaderboardCallback MakeLeaderboardCallback(Action<List<LeaderboardItem>> success, Action failure,
                                                         bool group, string userId, int offset)
    {
        PrepareLeaderboardRequest();
        return new LeaderboardCallback(success, failure, userId, group, offset);
    }

    internal static void PrepareLeaderboardRequest()
    {
        Services.client.SetDatabaseName(DatabaseName);
        Services.scoreService.AttachUserDocuments(ProfileCollection);
    }

    public void RequestTopScores(string game, string userId, int count, Action<List<LeaderboardItem>> success,
                                 Action failure)
    {
        if (!ReadyOrFail("RequestTopScores", failure))
            return;
        Services.scoreService.SetPagingOffset(0);
        Services.scoreService.GetTopRankings(game, count, MakeLeaderboardCallback(success, failure, false, userId, 0));
    }

    public void RequestGroupScores(string game, string userId, IList<string> userIds,
                                   Action<List<LeaderboardItem>> success, Action failure)
    {
        if (!ReadyOrFail("RequestGroupScores", failure))
            return;
        Services.scoreService.SetPagingOffset(0);
        Services.scoreService.GetTopRankingsInGroup(game, userIds,
                                                    MakeLeaderboardCallback(success, failure, true, userId, 0));
    }

    public void RequestScoresFromOffset(string game, string userId, int offset, int count,
                                        Action<List<LeaderboardItem>> success, Action failure)
    {
        if (!ReadyOrFail("RequestScoresFromOffset", failure))
            return;
        Services.scoreService.SetPagingOffset(offset);
        Services.scoreService.GetTopRankings(game, count,
                                             MakeLeaderboardCallback(success, failure, false, userId, offset));
    }

    public void RequestScoresAroundUser(string game, string userId, int count, Action<List<LeaderboardItem>> success,
                                        Action failure)
    {
        if (!ReadyOrFail("RequestScoresAroundUser", failure))
            return;
        Services.scoreService.GetUserRanking(game, userId,
                                             new AroundUserCallback(game, userId, count, success, failure));
    }

    public void RequestUserRank(string game, string userId, Action<RankingItem> success, Action failure)
    {
        if (userId == null)
        {
            if (failure != null)
                failure();
            return;
        }
        if (!ReadyOrFail("RequestUserRank", failure))
            return;
        Services.scoreService.GetUserRanking(game, userId, new UserRankCallback(game, success, failure));
    }

    public void RequestServerTime(Action<DateTime> success, Action failure)
    {
        if (!ReadyOrFail("RequestServerTime", failure))
            return;
        Services.timeService.GetCurrentTime(new ServerTimeCallback(success, failure));
    }

    static bool ReadyOrFail(string operation, Action failure)
    {
        if (Ready(operation))
            return true;
        if (failure != null)
            failure();
        return false;
    }

    internal void DeliverLeaderboard(List<LeaderboardItem> items, Action<List<LeaderboardItem>> success)
    {
        StartCoroutine(LoadAvatarsAndDeliver(items, success));
    }

    public static string PictureUrl(string userId)
    {
        return PicturePrefix + Uri.EscapeDataString(userId ?? string.Empty) + PictureSuffix;
    }

    IEnumerator LoadAvatarsAndDeliver(List<LeaderboardItem> items, Action<List<LeaderboardItem>> success)
    {
        IPlayerIdentity identity = FoundationServices.PlayerIdentity;
        foreach (LeaderboardItem item in items)
        {
            if (item.isFacebookUser && identity != null && GameUtility.NetworkReachable())
            {
                using (var request = new WWW(PictureUrl(item.userId)))
                {
                    while (!request.isDone)
                        yield return null;
                    int width = 0;
                    Texture picture = string.IsNullOrEmpty(request.error)
                                          ? identity.DecodePicture(request.bytes, out width)
                                          : null;
                    if (picture != null && width != PlaceholderPictureWidth)
                        item.avatar = picture;
                    else
                        AssignDefaultAvatar(item);
                }
            }
            else
            {
                AssignDefaultAvatar(item);
            }
        }
        if (success != null)
            success(items);
    }

    void AssignDefaultAvatar(LeaderboardItem item)
    {
        if (defaultAvatars.Count > 0)
            item.avatar = defaultAvatars[RandomIndex(defaultAvatars.Count)];
    }

    static int RandomIndex(int count)
    {
        return OrvexEngine.Random.Range(0, count);
    }
}
