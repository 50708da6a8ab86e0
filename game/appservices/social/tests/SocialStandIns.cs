using System;
using System.Collections.Generic;
using OrvexEngine;
using OrvexEngine.SocialPlatforms;

namespace Game.Tests
{
    // The Game Center plug-in's functions, recorded.
    public sealed class RecordingGameCenter : IGameCenterNative
    {
        public readonly List<string> calls = new List<string>();
        public bool authenticated;
        public bool hasView = true;
        public bool bannerShows = true;
        public readonly Dictionary<string, byte[]> photos = new Dictionary<string, byte[]>();
        // Runs when _Authenticate is called (a test plays the plug-in's answer).
        public Action onAuthenticate;

        public void InitGC() { calls.Add("InitGC"); }
        public void Authenticate()
        {
            calls.Add("Authenticate");
            if (onAuthenticate != null)
                onAuthenticate();
        }
        public bool IsAuthenticated() { return authenticated; }
        public bool HasAuthenticationView() { return hasView; }
        public void OpenGCDashboard() { calls.Add("OpenGCDashboard"); }
        public void GetScoresForPlayerIDs(string playerIds) { calls.Add("GetScoresForPlayerIDs " + playerIds); }
        public void GetScoreForPlayerID(string playerId) { calls.Add("GetScoreForPlayerID " + playerId); }
        public void ReportScore(string leaderboard, int score) { calls.Add("ReportScore " + leaderboard + " " + score); }
        public void ReportAchievementProgress(string identifier, float percent) { calls.Add("ReportAchievementProgress " + identifier + " " + percent); }
        public void LoadAchievements() { calls.Add("LoadAchievements"); }
        public void ClearAchievements() { calls.Add("ClearAchievements"); }
        public void ShowCompletionBanner(bool show) { bannerShows = show; }
        public bool CompletionBannerWillShow() { return bannerShows; }
        public void LoadFriends() { calls.Add("LoadFriends"); }
        public void StartPhotoLoad(string playerId) { calls.Add("StartPhotoLoad " + playerId); }
        public byte[] GetPhotoBytes(string playerId)
        {
            byte[] bytes;
            return photos.TryGetValue(playerId, out bytes) ? bytes : null;
        }

        public List<string> CallsStarting(string prefix)
        {
            return calls.FindAll(call => call.StartsWith(prefix, StringComparison.Ordinal));
        }
    }

    // The Facebook client library, recorded; a test answers the pending calls.
    public sealed class RecordingFacebookSdk : IFacebookSdk
    {
        public sealed class Call
        {
            public string path, method;
            public WebForm form;
            public FacebookCallback callback;
        }

        public bool initialized, loggedIn;
        public bool initAnswersAtOnce = true;
        public int inits, logouts;
        public readonly List<string> logins = new List<string>();
        public readonly List<FacebookCallback> loginCallbacks = new List<FacebookCallback>();
        public readonly List<Call> api = new List<Call>();
        public Action pendingInit;

        public bool IsInitialized { get { return initialized; } }
        public bool IsLoggedIn { get { return loggedIn; } }
        public bool offersFileUploads = true;
        public bool OffersFileUploads { get { return offersFileUploads; } }

        public void Init(Action onInitComplete)
        {
            ++inits;
            if (initAnswersAtOnce)
            {
                initialized = true;
                onInitComplete();
            }
            else
                pendingInit = onInitComplete;
        }

        public void Login(string scope, FacebookCallback callback)
        {
            logins.Add(scope);
            loginCallbacks.Add(callback);
        }

        public void Logout()
        {
            ++logouts;
            loggedIn = false;
        }

        public void Api(string path, string method, FacebookCallback callback, WebForm form)
        {
            api.Add(new Call { path = path, method = method, form = form, callback = callback });
        }

        public void Feed(string toId, string link, string linkName, string linkCaption, string linkDescription,
                         string picture, string mediaSource, FacebookCallback callback)
        {
            api.Add(new Call { path = "feed:" + toId, method = "DIALOG", callback = callback });
        }

        public void AppRequest(string message, FacebookCallback callback)
        {
            api.Add(new Call { path = "apprequest:" + message, method = "DIALOG", callback = callback });
        }

        // Answers the last login with the text (logging in when it says so).
        public void AnswerLogin(string text, bool nowLoggedIn)
        {
            loggedIn = nowLoggedIn;
            loginCallbacks[loginCallbacks.Count - 1](new FacebookResult(null, text));
        }

        public List<Call> CallsTo(string pathStart)
        {
            return api.FindAll(call => call.path.StartsWith(pathStart, StringComparison.Ordinal));
        }
    }

    // A social platform whose answers a test sets; callbacks answer at once.
    public sealed class TestSocialPlatform : ISocialPlatform, ILocalUser
    {
        public sealed class Profile : IUserProfile
        {
            public string userName { get; set; }
            public string id { get; set; }
            public bool isFriend { get { return true; } }
            public UserState state { get { return UserState.Online; } }
            public Texture image { get { return null; } }
        }

        public sealed class TestAchievement : IAchievement
        {
            public string id { get; set; }
            public double percentCompleted { get; set; }
            public bool completed { get; set; }
            public bool hidden { get { return false; } }
            public DateTime lastReportedDate { get { return DateTime.MinValue; } }
            public void ReportProgress(Action<bool> callback) { callback(true); }
        }

        public bool signInSucceeds = true;
        public bool signedIn;
        public bool friendsSucceed = true;
        public bool reportsSucceed = true;
        public IUserProfile[] friendList = new IUserProfile[0];
        public IAchievement[] loadedAchievements = new IAchievement[0];
        public readonly List<string> reports = new List<string>();
        public int leaderboardViews, achievementViews;

        public ILocalUser localUser { get { return this; } }
        public string userName { get { return "Local"; } }
        public string id { get { return signedIn ? "G-local" : "0"; } }
        public bool isFriend { get { return false; } }
        public UserState state { get { return UserState.Online; } }
        public Texture image { get { return null; } }
        public IUserProfile[] friends { get { return friendList; } }
        public bool authenticated { get { return signedIn; } }
        public bool underage { get { return false; } }

        public void Authenticate(Action<bool> callback) { Authenticate(this, callback); }
        public void LoadFriends(Action<bool> callback) { LoadFriends(this, callback); }

        public void Authenticate(ILocalUser user, Action<bool> callback)
        {
            signedIn = signInSucceeds;
            callback(signInSucceeds);
        }

        public void LoadFriends(ILocalUser user, Action<bool> callback) { callback(friendsSucceed); }
        public void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback) { callback(new IUserProfile[0]); }

        public void ReportProgress(string achievementID, double progress, Action<bool> callback)
        {
            reports.Add("progress " + achievementID + " " + progress);
            callback(reportsSucceed);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback) { callback(new IAchievementDescription[0]); }
        public void LoadAchievements(Action<IAchievement[]> callback) { callback(loadedAchievements); }
        public IAchievement CreateAchievement() { return new TestAchievement(); }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            reports.Add("score " + board + " " + score);
            callback(reportsSucceed);
        }

        public void LoadScores(string leaderboardID, Action<IScore[]> callback) { callback(new IScore[0]); }
        public ILeaderboard CreateLeaderboard() { return null; }
        public void ShowAchievementsUI() { ++achievementViews; }
        public void ShowLeaderboardUI() { ++leaderboardViews; }
        public void LoadScores(ILeaderboard board, Action<bool> callback) { callback(false); }
        public bool GetLoading(ILeaderboard board) { return false; }
    }
}
