using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// The script side of the Game Center plug-in, on the scene object
// "StaticUtils" so that it receives the plug-in's messages. Keeps the local
// player and the friends with their scores and photos, signs the player in as
// a start-up load step and offers sign-in, friends, scores, achievements and
// the dashboard to the screens. Main thread only.
public sealed class GameCenterManager : SingletonBehaviour<GameCenterManager>, ILoadable
{
    public const string FieldSeparator = "//!!//";
    public const string RecordSeparator = "[[]][[";
    public const string RememberedSignInKey = "gc_signed_in";

    // The plug-in; tests put a stand-in here.
    public static IGameCenterNative Native = new GameCenterNative();

    static readonly string[] fieldSeparators = { FieldSeparator };
    static readonly string[] recordSeparators = { RecordSeparator };

    GameCenterPlayer localPlayer;
    readonly List<GameCenterPlayer> friends = new List<GameCenterPlayer>();
    readonly Dictionary<string, GameCenterPlayer> friendsById = new Dictionary<string, GameCenterPlayer>();
    LoadResponse loadResponse;
    bool signInFinished;
    bool friendsLoaded;
    bool signingIn;

    public override void Awake()
    {
        base.Awake();
        if (Instance != this)
            return;
        LoadStepOrder.Set(LoadStepOrder.GameCenter, () => Exists ? Instance : null);
        LoaderServices.AuthenticateLocalPlayer = () =>
        {
            if (Exists)
                Instance.Init();
        };
    }

    public bool IsSupported
    {
        get { return true; }
    }

    public bool IsAuthenticated
    {
        get { return Native.IsAuthenticated(); }
    }

    public static bool RememberedSignIn
    {
        get
        {
            int value = PlayerPrefs.GetInt(RememberedSignInKey, 0);
            Debug.Log("GameCenterManager: remembered sign-in " + value);
            return value == 1;
        }
        set
        {
            Debug.Log("GameCenterManager: remember sign-in " + value);
            DevicePreferences.SetInt(RememberedSignInKey, value ? 1 : 0);
            PlayerPrefs.Save();
        }
    }

    public void Init()
    {
        Debug.Log("GameCenterManager: installing the sign-in handler");
        Native.InitGC();
    }

    public void SignIn()
    {
        signingIn = true;
        StartCoroutine(WaitAndAuthenticate());
    }

    IEnumerator WaitAndAuthenticate()
    {
        while (!Native.HasAuthenticationView())
            yield return null;
        Native.Authenticate();
    }

    public bool IsSigningIn
    {
        get { return signingIn; }
    }

    public GameCenterPlayer LocalPlayer
    {
        get { return localPlayer; }
    }

    public bool FriendsLoaded
    {
        get { return friendsLoaded; }
    }

    public void LoadFriends()
    {
        Native.LoadFriends();
    }

    public int FriendCount
    {
        get { return friends.Count; }
    }

    public GameCenterPlayer GetFriend(int index)
    {
        return friends[index];
    }

    // Null for an ID no friend has.
    public GameCenterPlayer GetFriendById(string id)
    {
        GameCenterPlayer friend;
        return id != null && friendsById.TryGetValue(id, out friend) ? friend : null;
    }

    public List<GameCenterPlayer> CopyFriends()
    {
        return new List<GameCenterPlayer>(friends);
    }

    public void GetScoresForPlayerIDs(List<string> ids)
    {
        Debug.Log("GameCenterManager: scores asked for " + ids.Count + " players");
        if (ids.Count == 0)
            return;
        Native.GetScoresForPlayerIDs(string.Join(FieldSeparator, ids.ToArray()));
    }

    public void ReportScore(string leaderboard, int score)
    {
        if (localPlayer != null && score > localPlayer.Score)
            localPlayer.Score = score;
        Native.ReportScore(leaderboard, score);
    }

    public void ReportAchievementProgress(string id, float percent)
    {
        Native.ReportAchievementProgress(id, percent);
    }

    public void LoadAchievements()
    {
        Native.LoadAchievements();
    }

    public void ClearAchievements()
    {
        Native.ClearAchievements();
    }

    public void ShowCompletionBanner(bool show)
    {
        Native.ShowCompletionBanner(show);
    }

    public bool CompletionBannerWillShow()
    {
        return Native.CompletionBannerWillShow();
    }

    public void OpenDashboard()
    {
        Native.OpenGCDashboard();
    }

    // A texture of the plug-in's photo of the player, or null without one.
    public static Texture2D LoadPhoto(string id)
    {
        Debug.Log("GameCenterManager: photo of " + id);
        byte[] bytes = Native.GetPhotoBytes(id);
        if (bytes == null || bytes.Length == 0)
        {
            Debug.Log("GameCenterManager: no photo of " + id);
            return null;
        }
        Debug.Log("GameCenterManager: photo of " + bytes.Length + " bytes");
        var texture = new Texture2D(1, 1);
        texture.LoadImage(bytes);
        return texture;
    }

    public LeaderboardRow[] GetLeaderboardRows()
    {
        if (!IsAuthenticated)
            return new LeaderboardRow[0];
        var entries = new List<SocialPlayer>(friends.ToArray());
        if (localPlayer != null && !(FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn))
            entries.Add(localPlayer);
        return LeaderboardRow.FromEntries(entries, localPlayer != null ? localPlayer.Id : null);
    }

    public IEnumerator LoadRoutine()
    {
        SignIn();
        while (!signInFinished)
            yield return null;
        LoadFriends();
        while (!friendsLoaded)
            yield return null;
        SetLoadResponse(true, true, string.Empty);
    }

    public LoadResponse GetLoadResponse()
    {
        return loadResponse;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }

    // The plug-in's messages.

    public void AuthenticationFailed(string text)
    {
        Debug.Log("GameCenterManager: sign-in failed");
        RememberedSignIn = false;
        signInFinished = true;
        friendsLoaded = true;
        signingIn = false;
    }

    public void PlayerInformation(string text)
    {
        string[] parts = Split(text);
        if (parts.Length >= 2)
        {
            localPlayer = new GameCenterPlayer(parts[1], parts[0], null);
            Debug.Log("GameCenterManager: signed in as " + localPlayer);
            if (AccountLinkService.Exists)
                AccountLinkService.Instance.SetGameCenterId(localPlayer.Id);
            RememberedSignIn = true;
        }
        if (localPlayer != null)
            GetScoresForPlayerIDs(new List<string> { localPlayer.Id });
        signInFinished = true;
        signingIn = false;
    }

    public void FriendInformation(string text)
    {
        string[] parts = Split(text);
        if (parts.Length < 2)
            return;
        var friend = new GameCenterPlayer(parts[1], parts[0], null);
        friends.Add(friend);
        friendsById[friend.Id] = friend;
        Debug.Log("GameCenterManager: friend " + friend);
    }

    // Records without both an ID and an alias are skipped; the rest are read.
    public void FriendsInformation(string text)
    {
        Debug.Log("GameCenterManager: friends " + text);
        var ids = new List<string>();
        foreach (string record in (text ?? string.Empty).Split(recordSeparators, StringSplitOptions.RemoveEmptyEntries))
        {
            string[] parts = Split(record);
            if (parts.Length < 2)
                continue;
            Debug.Log("GameCenterManager: friend " + parts[0] + " " + parts[1]);
            var friend = new GameCenterPlayer(parts[1], parts[0], null);
            friends.Add(friend);
            friendsById[friend.Id] = friend;
            ids.Add(friend.Id);
            Native.StartPhotoLoad(friend.Id);
            Debug.Log("GameCenterManager: friend " + friend);
        }
        GetScoresForPlayerIDs(ids);
        friendsLoaded = true;
    }

    public void ScoreForPlayer(string text)
    {
        Debug.Log("GameCenterManager: score " + text);
        string[] parts = Split(text);
        int score;
        if (parts.Length < 2 || !int.TryParse(parts[1], NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out score))
            return;
        GameCenterPlayer friend;
        if (friendsById.TryGetValue(parts[0], out friend))
        {
            Debug.Log("GameCenterManager: score of friend " + friend.Name + ": " + score);
            friend.Score = score;
        }
        else if (localPlayer != null && parts[0] == localPlayer.Id)
        {
            Debug.Log("GameCenterManager: score of the local player: " + score);
            localPlayer.Score = score;
            if (SavedHighScore.Get() < score)
                SavedHighScore.Set(score);
        }
    }

    public void PhotoInformationReady(string id)
    {
        if (localPlayer != null && id == localPlayer.Id)
        {
            Debug.Log("GameCenterManager: photo of the local player is ready");
            localPlayer.LoadPicture();
            return;
        }
        Debug.Log("GameCenterManager: photo of " + id + " is ready");
        GameCenterPlayer friend = GetFriendById(id);
        if (friend != null)
            friend.LoadPicture();
    }

    public void AchievementInformation(string text)
    {
        string[] parts = Split(text);
        float percent;
        if (parts.Length < 2 || !float.TryParse(parts[1], NumberStyles.Float, CultureInfo.InvariantCulture, out percent))
            return;
        Debug.Log("GameCenterManager: achievement " + parts[0] + " at " + percent);
    }

    static string[] Split(string text)
    {
        return (text ?? string.Empty).Split(fieldSeparators, StringSplitOptions.RemoveEmptyEntries);
    }
}
