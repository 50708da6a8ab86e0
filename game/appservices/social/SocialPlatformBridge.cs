using System;
using System.Collections.Generic;
using OrvexEngine;
using OrvexEngine.SocialPlatforms;

// The engine's own social platform (Social.Active): sign-in, friends,
// achievements, scores and the platform's views, every outcome announced
// through a static event. Whatever needs a signed-in user announces
// NotAuthenticated without one.
public static class SocialPlatformBridge
{
    const string NotSignedInText = "SocialPlatformBridge: the local user is not signed in";

    static string localUserId;
    static readonly Dictionary<string, SocialPlatformFriend> friendsById = new Dictionary<string, SocialPlatformFriend>();
    static IAchievement[] achievements;
    static readonly Action<bool> authenticated = OnAuthenticated;
    static readonly Action<bool> friendsDone = OnFriendsLoaded;
    static readonly Action<IAchievement[]> achievementsDone = OnAchievementsLoaded;
    static readonly Action<bool> scoreDone = OnScoreReported;
    static readonly Action<bool> progressDone = OnProgressReported;

    public static event Action AuthenticationSucceeded;
    public static event Action AuthenticationFailed;
    public static event Action FriendsLoaded;
    public static event Action FriendsLoadFailed;
    public static event Action AchievementsLoaded;
    public static event Action NoAchievements;
    public static event Action ScoreReported;
    public static event Action ScoreReportFailed;
    public static event Action ProgressReported;
    public static event Action ProgressReportFailed;
    public static event Action NotAuthenticated;

    public static string LocalUserId
    {
        get { return localUserId; }
    }

    public static Dictionary<string, SocialPlatformFriend> Friends
    {
        get { return friendsById; }
    }

    public static IAchievement[] Achievements
    {
        get { return achievements; }
    }

    // Back to the state of a fresh process (tests).
    public static void Reset()
    {
        localUserId = null;
        friendsById.Clear();
        achievements = null;
        AuthenticationSucceeded = AuthenticationFailed = FriendsLoaded = FriendsLoadFailed = null;
        AchievementsLoaded = NoAchievements = ScoreReported = ScoreReportFailed = null;
        ProgressReported = ProgressReportFailed = NotAuthenticated = null;
    }

    static void Raise(Action handler)
    {
        if (handler != null)
            handler();
    }

    static bool SignedIn()
    {
        if (Social.localUser.authenticated)
            return true;
        Debug.Log(NotSignedInText);
        Raise(NotAuthenticated);
        return false;
    }

    public static void Authenticate()
    {
        Debug.Log("SocialPlatformBridge: signing in");
        Social.localUser.Authenticate(authenticated);
    }

    static void OnAuthenticated(bool success)
    {
        if (!success)
        {
            Debug.Log("SocialPlatformBridge: sign-in failed");
            Raise(AuthenticationFailed);
            return;
        }
        Debug.Log("SocialPlatformBridge: signed in");
        localUserId = Social.localUser.id;
        LoadFriends();
        LoadAchievements();
        Raise(AuthenticationSucceeded);
    }

    public static void LoadFriends()
    {
        Debug.Log("SocialPlatformBridge: loading friends");
        Social.localUser.LoadFriends(friendsDone);
    }

    // A repeated load replaces the entries of friends it names again.
    static void OnFriendsLoaded(bool success)
    {
        if (!success)
        {
            Debug.Log("SocialPlatformBridge: loading friends failed");
            Raise(FriendsLoadFailed);
            return;
        }
        IUserProfile[] friends = Social.localUser.friends ?? new IUserProfile[0];
        Debug.Log("SocialPlatformBridge: " + friends.Length + " friends");
        foreach (IUserProfile friend in friends)
            friendsById[friend.id] = new SocialPlatformFriend(friend.userName, friend.id, friend.image);
        Raise(FriendsLoaded);
    }

    public static SocialPlatformFriend GetFriend(string id)
    {
        SocialPlatformFriend friend;
        return id != null && friendsById.TryGetValue(id, out friend) ? friend : null;
    }

    public static SocialPlatformFriend FindFriendByName(string name)
    {
        foreach (SocialPlatformFriend friend in friendsById.Values)
            if (friend.Name == name)
                return friend;
        Debug.LogError("SocialPlatformBridge: no friend named " + name);
        return null;
    }

    public static void LoadScores(string leaderboard, Action<IScore[]> handler)
    {
        Social.LoadScores(leaderboard, handler);
    }

    public static void ReportScore(int score, string leaderboard)
    {
        ReportScore((long)score, leaderboard);
    }

    // Truncated towards zero.
    public static void ReportScore(float score, string leaderboard)
    {
        ReportScore((long)score, leaderboard);
    }

    public static void ReportScore(long score, string leaderboard)
    {
        if (!SignedIn())
            return;
        Social.ReportScore(score, leaderboard, scoreDone);
    }

    static void OnScoreReported(bool success)
    {
        Raise(success ? ScoreReported : ScoreReportFailed);
    }

    public static void ShowLeaderboards()
    {
        if (SignedIn())
            Social.ShowLeaderboardUI();
    }

    public static void ShowAchievements()
    {
        if (SignedIn())
            Social.ShowAchievementsUI();
    }

    public static void LoadAchievements()
    {
        Debug.Log("SocialPlatformBridge: loading achievements");
        if (SignedIn())
            Social.LoadAchievements(achievementsDone);
    }

    static void OnAchievementsLoaded(IAchievement[] loaded)
    {
        Debug.Log("SocialPlatformBridge: " + (loaded != null ? loaded.Length : 0) + " achievements");
        achievements = loaded;
        Raise(loaded != null && loaded.Length > 0 ? AchievementsLoaded : NoAchievements);
    }

    public static void ReportProgress(string id, float percent)
    {
        if (!SignedIn())
            return;
        if (FindAchievement(id) == null)
        {
            Debug.Log("SocialPlatformBridge: unknown achievement \"" + id + "\", progress not reported");
            return;
        }
        Social.ReportProgress(id, percent, progressDone);
    }

    static void OnProgressReported(bool success)
    {
        Raise(success ? ProgressReported : ProgressReportFailed);
    }

    public static IAchievement FindAchievement(string id)
    {
        if (achievements == null)
            return null;
        foreach (IAchievement achievement in achievements)
            if (achievement != null && achievement.id == id)
                return achievement;
        return null;
    }

    public static IAchievement[] GetAchievements(bool completed)
    {
        var found = new List<IAchievement>();
        if (achievements != null)
            foreach (IAchievement achievement in achievements)
                if (achievement != null && achievement.completed == completed)
                    found.Add(achievement);
        return found.ToArray();
    }

    public static IAchievement[] GetCompletedAchievements()
    {
        return GetAchievements(true);
    }

    public static IAchievement[] GetIncompleteAchievements()
    {
        return GetAchievements(false);
    }
}
