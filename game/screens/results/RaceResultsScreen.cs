using System.Collections.Generic;
using OrvexEngine;

// The screen after a race: the rider posed by the result, the rows revealed
// one after another with counting numbers, the content objective, the
// double-reward offer and the continue, retry and third buttons. Each button
// acts once per showing, so a reward is never granted twice.
public partial class RaceResultsScreen : MenuScreen
{
    public const string ScreenName = "RaceResults";
    public const string RewardVideoFinishedEvent = "RewardVideoFinished";
    public const string ModelForwardEvent = "ResultsModelForward";
    public const string ModelBackEvent = "ResultsModelBack";
    public const string RewardDoubledEvent = "RewardDoubled";
    public const string RewardedVideoLiteral = "results_double_reward";
    public const string SubmittedListKey = "submitted_results";

    public GameObject resultRoot;
    public ResultRow positionRow = new ResultRow();
    public ResultRow coinsRow = new ResultRow();
    public ResultRow scoreRow = new ResultRow();
    public ResultRow[] bonusRows = { new ResultRow(), new ResultRow() };
    public ResultRow[] rowGroupA = { new ResultRow(), new ResultRow() };
    public ResultRow[] rowGroupB = { new ResultRow(), new ResultRow() };
    public ResultRow finalRow = new ResultRow();
    public ResultRow buttonsRow = new ResultRow();
    public UIItem continueButton, retryButton, thirdButton, doubleRewardButton, infoButton;
    public Transform modelParent;
    public GameObject model;
    public Animator modelAnimator;
    public GameObject missionObject;
    public LocalizedTextMesh missionText;
    public bool newRecord;
    public System.DateTime shownAt;
    // Set by the first press of continue, retry or the third button.
    public bool actionTaken;
    // Set while the double-reward video runs and once the reward is granted.
    public bool doubleRequested, doubleGranted;
    // The timed event the race shown was run for; empty for none.
    public string racedEvent = string.Empty;
    public Coroutine coinCount;

    static Dictionary<string, int> resultAnimIndexByMode;

    static IRaceResultsServices Services
    {
        get { return RaceResultsServices.Current; }
    }

    public static Dictionary<string, int> ResultAnimIndexByMode
    {
        get
        {
            if (resultAnimIndexByMode == null)
                resultAnimIndexByMode = new Dictionary<string, int>(2) { { ModeNames[0], 0 }, { ModeNames[1], 1 } };
            return resultAnimIndexByMode;
        }
    }

    public override void Show()
    {
        base.Show();
        if (resultRoot != null)
            resultRoot.SetActive(true);
        actionTaken = doubleRequested = doubleGranted = false;
        AttachButtons();
        shownAt = GameClock.Now();
        newRecord = Services != null && Services.RaceScore > Services.StoredBest;
        SubmitScore();
        // The race of a timed event counts among the player's races of it.
        racedEvent = GameTimedEventServices.TakeCurrentEvent();
        if (Services != null)
            EventRacePost.Post(racedEvent, Services.RaceScore);
        EventBus.RemoveListenersOf(this);
        EventBus.AddListener(RewardVideoFinishedEvent, this, p => OnDoubleReward(p));
        EventBus.AddListener(ModelForwardEvent, this, p => MoveModelForward());
        EventBus.AddListener(ModelBackEvent, this, p => MoveModelBack());
        EventBus.AddListener(OfferFlows.VideoAvailabilityChangedEvent, this, p => RefreshDoubleReward());
        EventBus.AddListener(RiderChoicePanel.ChoiceClosedEvent, this, p => OnRiderChoiceClosed());
        ShowContentObjective();
        HideRows(rowGroupA);
        HideRows(rowGroupB);
        StartCoroutine(RevealAll());
        StartCoroutine(RestoreBanner());
    }

    static void HideRows(ResultRow[] rows)
    {
        if (rows == null)
            return;
        foreach (ResultRow row in rows)
            if (row != null)
                row.Hide();
    }

    void AttachButtons()
    {
        bool online = Services != null && Services.OnlineMode;
        SetButton(infoButton, true, b => ShowInformation());
        SetButton(continueButton, online, b => TakeAction(() => Reload()));
        SetButton(retryButton, !online, b => TakeAction(() => RaceAgain()));
        SetButton(thirdButton, !online, b => TakeAction(() => StartCoroutine(RunThirdButton(b))));
        SetButton(doubleRewardButton, false, b => RequestDoubleReward());
        RefreshDoubleReward();
    }

    static void SetButton(UIItem button, bool shown, System.Action<UIItem> click)
    {
        if (button == null)
            return;
        button.gameObject.SetActive(shown);
        button.onClick = click;
    }

    // The first of the three actions wins; later presses of any of them are ignored.
    void TakeAction(System.Action action)
    {
        if (actionTaken)
            return;
        actionTaken = true;
        action();
    }

    // A rider choice closed with the rider still locked went nowhere: the
    // results' actions are the player's again.
    void OnRiderChoiceClosed()
    {
        if (!SaveManager.Data.IsSelectedItemUnlocked(0))
            actionTaken = false;
    }

    void Reload()
    {
        if (Services != null)
            Services.Reload();
    }

    // Again runs the same race, for its event too.
    void RaceAgain()
    {
        GameTimedEventServices.CurrentEventId = racedEvent;
        Reload();
    }

    void ShowInformation()
    {
        if (PopupManager.Instance != null)
            PopupManager.Instance.Show(new PopupKind05());
    }

    // Offered only while a rewarded video is ready, the race brought coins
    // (twice none is none) and the reward is not yet doubled.
    public void RefreshDoubleReward()
    {
        if (doubleRewardButton != null)
            doubleRewardButton.gameObject.SetActive(DoubleRewardOffered);
    }

    bool DoubleRewardOffered
    {
        get { return !doubleGranted && !doubleRequested && OfferFlows.VideoAvailable && Services != null && Services.CoinReward > 0; }
    }

    public void RequestDoubleReward()
    {
        if (!DoubleRewardOffered)
            return;
        doubleRequested = true;
        RefreshDoubleReward();
        OfferFlows.RequestVideo(() => EventBus.Broadcast(RewardVideoFinishedEvent, RewardedVideoLiteral),
                                OnDoubleRewardFailed);
        StartCoroutine(RestoreBannerAfterVideo());
    }

    void OnDoubleRewardFailed()
    {
        doubleRequested = false;
        RefreshDoubleReward();
    }

    public void OnDoubleReward(EventPayload args)
    {
        if (doubleGranted || !string.Equals(MenuPanel.Argument(args, 0) as string, RewardedVideoLiteral, System.StringComparison.Ordinal))
            return;
        doubleGranted = true;
        doubleRequested = false;
        RefreshDoubleReward();
        int reward = Services != null ? Services.CoinReward : 0;
        PlayerSaveData data = SaveManager.Data;
        data.SetCounterA(data.counterA + reward);
        SaveManager.Save();
        if (Services != null)
            Services.CoinReward = reward * 2;
        EventBus.Broadcast(RewardDoubledEvent);
        if (rowGroupB != null)
            foreach (ResultRow row in rowGroupB)
                if (row != null)
                    row.Clear();
        if (coinCount != null)
            StopCoroutine(coinCount);
        coinCount = StartCoroutine(CountCoinReward());
    }

    void SubmitScore()
    {
        if (Services == null || !Services.OnlineMode || Services.ScoreIdentifier == null)
            return;
        Services.SubmitScore();
        RememberSubmitted(Services.ScoreIdentifier);
    }

    // The submitted identifiers kept as a JSON list; each is stored once.
    public static void RememberSubmitted(string identifier)
    {
        List<string> submitted = SubmittedIdentifiers();
        if (submitted.Contains(identifier))
            return;
        submitted.Add(identifier);
        DevicePreferences.SetString(SubmittedListKey, Newtonsoft.Json.JsonConvert.SerializeObject(submitted));
    }

    public static List<string> SubmittedIdentifiers()
    {
        string text = PlayerPrefs.GetString(SubmittedListKey, string.Empty);
        try
        {
            List<string> list = string.IsNullOrEmpty(text) ? null : Newtonsoft.Json.JsonConvert.DeserializeObject<List<string>>(text);
            return list ?? new List<string>();
        }
        catch (Newtonsoft.Json.JsonException)
        {
            Debug.LogError("RaceResultsScreen: the submitted results list is not JSON; starting a new one");
            return new List<string>();
        }
    }

    void ShowContentObjective()
    {
        if (Services == null || missionObject == null)
            return;
        int count = Services.ObjectiveCount;
        bool shown = (Services.ContentKind == 4 || count == 5) && count >= 1 && count <= ObjectiveTexts.Length;
        missionObject.SetActive(shown);
        if (shown && missionText != null)
            missionText.Key = LocalizationStringTable.Instance.GetString(ObjectiveTexts[count - 1]);
    }

    public static readonly string[] ObjectiveTexts =
    {
        "results_objective_1", "results_objective_2", "results_objective_3",
        "results_objective_4", "results_objective_5", "results_objective_6",
    };

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        AssetBundleLoader.SetSkinQuality(BlendWeights.TwoBones);
        Resources.UnloadUnusedAssets();
        base.OnDestroy();
    }
}
