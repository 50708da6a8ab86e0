using System;
using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The game's Facebook connection: initialises the client library as a
// start-up load step, logs the player in and out, loads the profile and
// friends as player entries, reads and posts scores, shares, and tells the
// rest of the game about each step on the event bus and through four events.
// Main thread only.
public sealed partial class FacebookFlow : SingletonBehaviour<FacebookFlow>, ILoadable, ISocialLogin
{
    public const string LoginStartedEvent = "FacebookLoginStarted";
    public const string LoginAnswerEvent = "FacebookLoginAnswer";
    public const string FirstLoginKey = "FacebookFirstLogin";
    public const string LoggedInEvent = "FacebookLoggedIn";
    public const string LoginRefusedEvent = "FacebookLoginRefused";
    public const string LoginFinishedEvent = "FacebookLoginFinished";
    // An attempt that ended without a login: refused, or an answer that says nothing.
    public const string LoginFailedEvent = "FacebookLoginFailed";
    public const string LoggedOutEvent = "FacebookLoggedOut";
    public const string ProfileEvent = "FacebookProfileLoaded";
    public const string ShareSucceededEvent = "FacebookShareSucceeded";
    public const string ShareFailedEvent = "FacebookShareFailed";
    public const string RememberedLoginKey = "fb_remembered_login";
    public const string LoggedInKey = "is_logged_in";
    public const string ProfilePath = "/me?fields=id,name,first_name,username";
    public const string FriendsPath = "/me/friends?fields=id,name,first_name,installed";
    public const string ScorePathFormat = "/{0}/scores";
    public const string PostScorePath = "/me/scores";
    public const string ScoreField = "score";
    public const string PicturePathFormat = "/{0}/picture?type=square";
    public const string PhotoPath = "/me/photos";
    public const string PhotoField = "source";
    public const string FeedPath = "/me/feed";
    public const string MessageField = "message";
    public const string LikePathFormat = "/me/likes/{0}";
    public const string LikeListKey = "data";
    public const string EmptyListText = "[]";
    public const string LoggedOutRowName = "You";
    const float ReachabilityLimit = 5.0f;
    // Game seconds the start-up waits for a remembered login's answer.
    public const float RememberedLoginWait = 5.0f;

    // The client library; tests put a stand-in here.
    public static IFacebookSdk Sdk = new SandboxFacebookSdk();
    // The cloud services' binding, told when a login succeeds while none was remembered.
    public static Action NotifyFirstLogin;
    // Whether a login may be tried: the device's network, unless the
    // configuration knows the social network's sandbox is on this machine.
    public static Func<bool> NetworkReachable = () => GameUtility.NetworkReachable();

    public FacebookPermissions permissions = new FacebookPermissions();
    public string pageId = string.Empty;

    FacebookPlayer localPlayer;
    List<FacebookPlayer> friends = new List<FacebookPlayer>();
    readonly List<FacebookPlayer> playingFriends = new List<FacebookPlayer>();
    LoadResponse loadResponse;
    bool likeChecked, likesPage;
    bool sdkInitialized;
    bool friendsReceived, friendsReady;
    bool loginInProgress;
    bool loginAnswered;
    bool reachabilityDone, reachabilityOk;

    public event EventHandler Initialized;
    public event EventHandler LoggedIn;
    public event EventHandler ProfileLoaded;
    public event EventHandler FriendsLoaded;

    public override void Awake()
    {
        base.Awake();
        if (Instance != this)
            return;
        LoadStepOrder.Set(LoadStepOrder.SocialFlow, () => Exists ? Instance : null);
        // The timed rewards' logged-in condition asks this flow.
        FoundationServices.SocialLogin = this;
        EventBus.AddListener(LoggedInEvent, this, p => SocialLoginReward.ClaimAfterLogIn());
    }

    // A session restored at start-up logs in before the menu and its timed
    // rewards are there: its reward is claimed once they are.
    public void Update()
    {
        SocialLoginReward.RetryPending(IsLoggedIn);
    }

    public override void OnDestroy()
    {
        if (ReferenceEquals(FoundationServices.SocialLogin, this))
            FoundationServices.SocialLogin = null;
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public bool LoginInProgress
    {
        get { return loginInProgress; }
    }

    public bool IsLoggedIn
    {
        get { return Sdk != null && Sdk.IsLoggedIn; }
    }

    public static bool RememberedLogin
    {
        get { return PlayerPrefs.GetInt(RememberedLoginKey, 0) == 1; }
        set
        {
            DevicePreferences.SetInt(RememberedLoginKey, value ? 1 : 0);
            PlayerPrefs.Save();
        }
    }

    public FacebookPlayer LocalPlayer
    {
        get { return localPlayer; }
    }

    public string LocalPlayerId
    {
        get { return localPlayer != null ? localPlayer.Id : string.Empty; }
    }

    public string LocalPlayerName
    {
        get { return localPlayer != null ? localPlayer.Name : string.Empty; }
    }

    public string LocalPlayerShortName
    {
        get { return localPlayer != null ? localPlayer.ShortName : string.Empty; }
    }

    public string LocalPlayerInfo
    {
        get { return localPlayer != null ? localPlayer.Info : string.Empty; }
    }

    public List<FacebookPlayer> CopyFriends()
    {
        return new List<FacebookPlayer>(friends);
    }

    public List<FacebookPlayer> CopyPlayingFriends()
    {
        return new List<FacebookPlayer>(playingFriends);
    }

    public bool FriendsReceived
    {
        get { return friendsReceived; }
    }

    public bool FriendsReady
    {
        get { return friendsReady; }
    }

    public bool LoginAnswered
    {
        get { return loginAnswered; }
    }

    public bool LikesPage()
    {
        return likeChecked && likesPage;
    }

    // Set-up of the client library.
    public void Init()
    {
        if (sdkInitialized)
            OnInitComplete();
        else
            Sdk.Init(OnInitComplete);
    }

    void OnInitComplete()
    {
        Debug.Log("FacebookFlow: the client library is initialised");
        sdkInitialized = true;
        if (Initialized != null)
            Initialized(this, EventArgs.Empty);
    }

    public IEnumerator LoadRoutine()
    {
        yield return StartCoroutine(TimedRoutineFactory.CreateInGameTime(ReachabilityLimit, OnReachable, OnUnreachable));
        while (!reachabilityDone)
            yield return null;
        if (!reachabilityOk)
        {
            SetLoadResponse(true, true, string.Empty);
            yield break;
        }
        Init();
        while (!sdkInitialized)
            yield return null;
        if (RememberedLogin && NetworkReachable())
        {
            if (!IsLoggedIn)
            {
                LogIn();
                // The answer may need the cloud client's main-thread queue,
                // which can run only after the steps: the step waits a while
                // and the login finishes on its own later.
                float waited = 0f;
                while (localPlayer == null && RememberedLogin && waited < RememberedLoginWait)
                {
                    yield return null;
                    waited += Time.deltaTime;
                }
                if (localPlayer == null && RememberedLogin)
                    Debug.Log("FacebookFlow: the remembered login has not answered yet; the start-up goes on");
            }
            else
            {
                OnLoginSucceeded();
                loginInProgress = false;
                loginAnswered = true;
                EventBus.Broadcast(LoginFinishedEvent);
            }
        }
        SetLoadResponse(true, true, string.Empty);
    }

    void OnReachable()
    {
        reachabilityDone = true;
        reachabilityOk = true;
    }

    void OnUnreachable()
    {
        reachabilityDone = true;
        reachabilityOk = false;
    }

    public LoadResponse GetLoadResponse()
    {
        return loadResponse;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }

    public void LogIn()
    {
        if (!NetworkReachable())
        {
            Debug.Log("FacebookFlow: no internet, no login");
            return;
        }
        if (loginInProgress)
            return;
        if (!sdkInitialized)
        {
            StartCoroutine(InitialiseThenLogIn());
            return;
        }
        EventBus.Broadcast(LoginStartedEvent);
        Debug.Log("FacebookFlow: logging in");
        loginInProgress = true;
        Sdk.Login(permissions.Scope(), OnLoginAnswer);
    }

    IEnumerator InitialiseThenLogIn()
    {
        yield return StartCoroutine(LoadRoutine());
        if (!IsLoggedIn)
            LogIn();
    }

    void OnLoginAnswer(FacebookResult result)
    {
        Debug.Log("FacebookFlow: login answer " + result.Text);
        JObject answer = null;
        try
        {
            answer = JObject.Parse(result.Text ?? string.Empty);
        }
        catch (Newtonsoft.Json.JsonException)
        {
            Debug.LogWarning("FacebookFlow: the login answer is not an object");
        }
        EventBus.Broadcast(LoginAnswerEvent);
        JToken loggedIn = answer != null ? answer[LoggedInKey] : null;
        if (loggedIn != null && loggedIn.Type == JTokenType.Boolean)
        {
            if ((bool)loggedIn)
                OnLoginSucceeded();
            else
            {
                LogOut(false);
                RememberedLogin = false;
                EventBus.Broadcast(LoginRefusedEvent);
            }
        }
        loginInProgress = false;
        loginAnswered = true;
        if (!IsLoggedIn)
            EventBus.Broadcast(LoginFailedEvent);
        EventBus.Broadcast(LoginFinishedEvent);
    }

    void OnLoginSucceeded()
    {
        if (PersistentDataSerialization.GetInt(FirstLoginKey) == 0)
            EventBus.Broadcast(FirstLoginKey);
        if (LoggedIn != null)
            LoggedIn(this, EventArgs.Empty);
        if (!RememberedLogin && NotifyFirstLogin != null)
            NotifyFirstLogin();
        RememberedLogin = true;
        RequestProfile();
        RequestFriends();
        CheckLikes();
        EventBus.Broadcast(LoggedInEvent);
        PersistentDataSerialization.SetInt(FirstLoginKey, 1);
    }

    public void LogOut(bool broadcast)
    {
        Debug.Log("FacebookFlow: logging out");
        if (Sdk != null)
            Sdk.Logout();
        friends.Clear();
        playingFriends.Clear();
        RememberedLogin = false;
        loginAnswered = false;
        if (broadcast)
            EventBus.Broadcast(LoggedOutEvent);
    }

    // False when logged in; otherwise starts a login and returns true.
    public bool EnsureLoggedIn()
    {
        if (IsLoggedIn)
            return false;
        LogIn();
        return true;
    }
}
