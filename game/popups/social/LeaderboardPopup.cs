using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Up to 25 scores of one backend leaderboard in three tabs: the top, the
// scores around the player and the player's social friends. A request the
// backend never answers turns into a message after 30 s.
// Arguments: [leaderboard name, mode (the accept result marks it)].
public partial class LeaderboardPopup : MenuPanel
{
    public const int RequestCount = 25;
    public const float WatchdogSeconds = 30.0f;
    public const string DefaultRowPrefabPath = "Popups/ScoreRow";
    public const string SocialDataFailedEvent = "SocialDataFailed";
    public const string TopHeaderKey = "leaderboard_top";
    public const string OwnHeaderKey = "leaderboard_own";
    public const string SocialHeaderKey = "leaderboard_friends";
    public const string TimeoutKey = "leaderboard_timeout";
    public const string NoConnectionKey = SocialConnect.FailureKey;
    public const string LoginKey = "leaderboard_login";
    public const string NoPlayerKey = "leaderboard_no_player";
    public const string SocialFailedKey = "leaderboard_social_failed";
    public const string FailureKey = "leaderboard_failure";
    public const string RowsLogText = "Leaderboard: showing rows";

    public LocalizedTemplateText headerImage;
    public ScrollArea scrollArea;
    public GameObject rowParent;
    public string rowPrefabPath;
    public GameObject loadingObject;
    public GameObject modeSelectedObject;
    public GameObject modeNormalObject;
    public UIItem topTabButton;
    public UIItem ownTabButton;
    public UIItem socialTabButton;
    public GameObject socialLoginObject;
    public string leaderboardName;
    public GameObject messageRoot;
    public GameObject topAnchor;
    public float rowSpacing = 4.6f;
    public bool idle;
    public float requestTimer;
    public float scrollTarget;
    // Answers of an older request than this one are dropped.
    int requestNumber;

    public override void SetArguments(EventPayload arguments)
    {
        object board = Argument(arguments, 0);
        leaderboardName = board != null ? board.ToString() : null;
        if (string.IsNullOrEmpty(rowPrefabPath))
            rowPrefabPath = DefaultRowPrefabPath;
        bool marked = AcceptResult.Equals(Argument(arguments, 1));
        SetShown(modeNormalObject, !marked);
        SetShown(modeSelectedObject, marked);
        if (topTabButton != null)
            topTabButton.onClick += b => OnTopTab();
        if (ownTabButton != null)
            ownTabButton.onClick += b => OnOwnTab();
        if (socialTabButton != null)
            socialTabButton.onClick += b => OnSocialTab();
        EventBus.AddListener(SocialConnect.LoginChangedEvent, this, OnSocialLoginChanged);
        EventBus.AddListener(SocialDataFailedEvent, this, OnSocialDataFailed);
        SetShown(loadingObject, true);
        idle = false;
        SetShown(messageRoot, false);
        SetShown(socialTabButton, true);
        SetShown(topTabButton, true);
        SetShown(socialLoginObject, false);
        SetShown(ownTabButton, false);
        if (scrollArea != null && topAnchor != null)
            scrollArea.VisibleLength = Mathf.Abs(topAnchor.transform.position.y) + Mathf.Abs(scrollArea.transform.position.y);
        StartCoroutine(FirstLoad());
    }

    IEnumerator FirstLoad()
    {
        yield return new WaitForSeconds(0.5f);
        int number = ++requestNumber;
        LeaderboardScores.Current.RequestTop(leaderboardName, GetPlayerId(), RequestCount, Answer(number),
                                             Failed(number, ShowTimeoutMessage));
    }

    System.Action<List<ScoreEntry>> Answer(int number)
    {
        return entries =>
        {
            if (number == requestNumber && this != null)
                OnScoresReceived(entries);
        };
    }

    System.Action Failed(int number, System.Action state)
    {
        return () =>
        {
            if (number == requestNumber && this != null)
                state();
        };
    }

    void SetHeader(string key)
    {
        if (headerImage != null)
            headerImage.SetKey(key);
    }

    public void OnTopTab()
    {
        if (!idle)
            return;
        SetHeader(TopHeaderKey);
        ClearRows();
        int number = ++requestNumber;
        LeaderboardScores.Current.RequestTop(leaderboardName, GetPlayerId(), RequestCount, Answer(number),
                                             Failed(number, ShowTimeoutMessage));
        requestTimer = WatchdogSeconds;
        SetShown(topTabButton, false);
        SetShown(ownTabButton, true);
    }

    public void OnOwnTab()
    {
        if (!idle)
            return;
        SetHeader(OwnHeaderKey);
        ClearRows();
        string playerId = GetPlayerId();
        if (!string.IsNullOrEmpty(playerId))
        {
            int number = ++requestNumber;
            LeaderboardScores.Current.RequestAround(leaderboardName, playerId, RequestCount, Answer(number),
                                                    Failed(number, ShowNoPlayerMessage));
            requestTimer = WatchdogSeconds;
        }
        else
        {
            idle = false;
            SetShown(loadingObject, false);
            ShowMessage(NoPlayerKey);
        }
        SetShown(topTabButton, true);
        SetShown(ownTabButton, false);
    }

    public void OnSocialTab()
    {
        if (!idle)
            return;
        SetHeader(SocialHeaderKey);
        ClearRows();
        if (!GameUtility.NetworkReachable())
        {
            ShowNoConnectionMessage();
            return;
        }
        if (SocialConnect.IsLoggedIn)
            RequestFriends(ShowSocialFailedMessage);
        else
            StartCoroutine(SocialLoginPrompt());
    }

    void RequestFriends(System.Action failure)
    {
        List<string> friends = GetFriendIds();
        if (friends == null)
            return;
        int number = ++requestNumber;
        LeaderboardScores.Current.RequestGroup(leaderboardName, GetPlayerId(), friends, RequestCount, Answer(number),
                                               Failed(number, failure));
    }

    void ClearRows()
    {
        idle = false;
        SetShown(loadingObject, true);
        SetShown(messageRoot, false);
        if (rowParent != null)
            foreach (Transform child in rowParent.transform)
                Destroy(child.gameObject);
        if (scrollArea != null)
            scrollArea.ScrollValue = 0f;
    }
}
