using System.Collections;
using OrvexEngine;

// The race-time continue offer: pay the continue price, watch a rewarded
// video once per race, or let the countdown run out. Every way out goes
// through one guard, so a pay tap, a video reward and the countdown's end
// arriving together continue or end the race once.
public partial class ContinuePanel : MenuPanel
{
    public const string ScreenName = "ContinuePanel";
    public const string BusyTextKey = "continue_video_busy";
    // Reward result the ads binding sends when the video starts playing.
    public const int VideoStartedResult = 1;

    public const string BlockEvent = "ContinuePanelBlock";
    public const string BlockedAcknowledgeEvent = "ContinuePanelBlocked";
    public const string PauseEvent = "ContinuePanelPause";
    public const string ResumeEvent = "ContinuePanelResume";
    public const string VideoStartingEvent = "ContinueVideoStarting";
    public const string TickEvent = "ContinueTick";

    public static bool videoContinueUsed;

    public static void ResetForRace()
    {
        videoContinueUsed = false;
    }

    // Kept on the race session, which copies it into the race at start.
    public static bool LastContinueByVideo
    {
        get { return RaceSession.lastContinueByVideo; }
    }

    public TextLabel countdownText;
    public ClickButton hurryButton;
    public PriceTag priceTag;
    public ClickButton videoButton;
    public TextLabel balanceText;
    public GameObject purchaseGroup;
    public SlicedSprite countdownBar;
    public GameObject videoBadge;
    public GameObject videoExtra;
    public Behaviour pressHighlight;
    public ClickButton declineButton;
    public int barMinWidth;
    public int barMaxWidth;
    public float duration;
    public float hurryStep = 1.5f;
    public float timeLeft;
    public float countdownSpeed;
    public bool purchasePending;
    public bool ended;
    public bool videoPending;
    // The video button was pressed and its video has not ended.
    bool videoRequested;
    public bool blocked;
    public bool paused;

    bool closed;
    bool rewardSubscribed;

    RaceSession Session
    {
        get { return SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance : null; }
    }

    GameObject VideoGroup
    {
        get { return videoButton != null && videoButton.transform.parent != null ? videoButton.transform.parent.gameObject : null; }
    }

    public override bool ClosesOnBackKey
    {
        get { return false; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        SaveManager.SaveEverything();
        EventBus.AddListener(BlockEvent, this, p => { blocked = true; EventBus.Broadcast(BlockedAcknowledgeEvent); });
        EventBus.AddListener(PauseEvent, this, p => paused = true);
        EventBus.AddListener(ResumeEvent, this, p => paused = false);
        EventBus.Broadcast(HudEvents.ScreenShown, null, ScreenName);
        EventBus.Broadcast(EventDrivenBehaviour.ActionsLockedEvent);
        gameObject.SetActive(false);
        if (balanceText != null)
            balanceText.Text = PlayerNumbers.Whole(SaveManager.Data.counterB);
        Cost cost = null;
        RaceSession session = Session;
        if (session != null)
        {
            session.ComputeContinueCost();
            cost = session.continueCost;
            if (cost != null)
                Debug.Log("ContinuePanel: a continue costs " + PriceTag.AmountTaken(cost) +
                          (cost.secondAmount > 0 ? " of the second currency" : " of the first currency"));
        }
        if (videoButton != null)
            videoButton.Clicked += OnVideoTapped;
        if (priceTag != null)
        {
            priceTag.Purchased += OnPurchased;
            priceTag.Shortfall += OnShortfall;
            priceTag.SetCost(cost);
            priceTag.Pressed += OnPricePressed;
        }
        if (declineButton != null)
            declineButton.Clicked += OnDecline;
        timeLeft = duration;
        countdownSpeed = 1.0f;
        if (hurryButton != null)
        {
            hurryButton.Clicked -= OnHurry;
            hurryButton.Clicked += OnHurry;
        }
        if (!blocked && VideoReady() && !videoContinueUsed)
        {
            SetActive(VideoGroup, true);
            SetActive(videoBadge, true);
        }
        else
        {
            HideVideoOption();
            if (blocked)
            {
                SetActive(videoExtra, false);
                if (purchaseGroup != null)
                {
                    Vector3 at = purchaseGroup.transform.localPosition;
                    purchaseGroup.transform.localPosition = new Vector3(at.x, -5.68f, at.z);
                }
            }
        }
        gameObject.SetActive(true);
    }

    static bool VideoReady()
    {
        return SingletonBehaviour<RewardedAdsManager>.Exists &&
               SingletonBehaviour<RewardedAdsManager>.Instance.IsPlacementReady(RewardedAdsManager.RewardedPlacement);
    }

    static void SetActive(GameObject target, bool active)
    {
        if (target != null)
            target.SetActive(active);
    }

    void HideVideoOption()
    {
        SetActive(VideoGroup, false);
        if (purchaseGroup != null)
        {
            Vector3 at = purchaseGroup.transform.localPosition;
            purchaseGroup.transform.localPosition = new Vector3(0f, at.y, at.z);
        }
    }

    void OnPricePressed(PriceTag tag)
    {
        if (pressHighlight != null)
            pressHighlight.enabled = false;
        Debug.Log("ContinuePanel: price pressed");
        // Paying takes the video off the table.
        if (videoButton != null)
            videoButton.Clicked -= OnVideoTapped;
    }

    void OnDecline(ClickButton button)
    {
        Close(new EventPayload(new object[] { CancelResult }));
    }

    void OnHurry(ClickButton button)
    {
        countdownSpeed += hurryStep;
    }

    void OnPurchased(PriceTag tag)
    {
        RaceSession.lastContinueByVideo = false;
        if (ContinueEnergy.Store != null)
            ContinueEnergy.Store.Refill();
        Continue();
    }

    void OnShortfall(PriceTag tag, bool secondShort)
    {
        if (closed)
            return;
        purchasePending = true;
        StorePurchaseFlow.Current.Begin(tag, secondShort);
    }

    void OnVideoTapped(ClickButton button)
    {
        if (closed || timeLeft <= 0.1f || !SingletonBehaviour<RewardedAdsManager>.Exists)
            return;
        videoRequested = true;
        if (priceTag != null)
            priceTag.enabled = false;
        EventBus.Broadcast(VideoStartingEvent);
        SubscribeReward();
        SingletonBehaviour<RewardedAdsManager>.Instance.SetResultCallbacks(
            () => StartCoroutine(VideoCompleted()), () => StartCoroutine(VideoFailed()));
        if (SingletonBehaviour<PopupManager>.Exists)
            SingletonBehaviour<PopupManager>.Instance.Show(new PopupKind32(LocalizationStringTable.Instance.GetString(BusyTextKey)));
        EventBus.Broadcast(HudEvents.AdPlacementAnalytics, RewardedAdsManager.RewardedPlacement);
        AdPlacementDisplay.Show(RewardedAdsManager.RewardedPlacement);
    }

    void SubscribeReward()
    {
        if (rewardSubscribed)
            return;
        rewardSubscribed = true;
        RewardedAdsManager.Cloud.SubscribeReward(OnRewardResult);
    }

    void UnsubscribeReward()
    {
        if (!rewardSubscribed)
            return;
        rewardSubscribed = false;
        RewardedAdsManager.Cloud.UnsubscribeReward(OnRewardResult);
    }

    void OnRewardResult(string placement, int result, string data)
    {
        if (result == VideoStartedResult)
            videoPending = true;
    }

    // The desktop's ads binding tells a playing video only as its
    // placement shown, and the countdown must not run out under it.
    static bool RequestedVideoShowing()
    {
        return SingletonBehaviour<RewardedAdsManager>.Exists &&
               SingletonBehaviour<RewardedAdsManager>.Instance.IsPlacementInStateOne(RewardedAdsManager.RewardedPlacement);
    }

    IEnumerator VideoCompleted()
    {
        yield return null;
        EventBus.Broadcast(PopupEvents.BusyFinished, true);
        UnsubscribeReward();
        if (Session != null)
            Session.continuedByVideo = true;
        VideoContinue();
    }

    void VideoContinue()
    {
        ended = true;
        videoRequested = false;
        videoPending = false;
        videoContinueUsed = true;
        RaceSession.lastContinueByVideo = true;
        Continue();
    }

    // The countdown goes on from where it stopped, without the video option;
    // the price stays payable.
    IEnumerator VideoFailed()
    {
        EventBus.Broadcast(PopupEvents.BusyFinished, true);
        HideVideoOption();
        UnsubscribeReward();
        videoRequested = false;
        videoPending = false;
        if (priceTag != null)
            priceTag.enabled = true;
        yield break;
    }

    // Reached by name from the ads plug-in: the video is playing.
    public void OnVideoStarted()
    {
        if (!closed)
            videoPending = true;
    }

    // Reached by name from the ads plug-in: the video was watched.
    public void OnVideoCompleted()
    {
        if (!closed)
            VideoContinue();
    }

    // Reached by name from the prefab: continue by spending one energy unit.
    public void OnEnergyContinue()
    {
        if (timeLeft <= 0.1f || closed)
            return;
        RaceSession.lastContinueByVideo = false;
        ended = true;
        if (ContinueEnergy.Store != null)
            ContinueEnergy.Store.UseOne();
        Continue();
    }

    void Continue()
    {
        if (closed)
            return;
        if (Session != null)
            Session.CommitStoredContinue();
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    public void Update()
    {
        if (videoRequested && !videoPending && !closed && RequestedVideoShowing())
            videoPending = true;
        if (closed || ended || videoPending || blocked || paused)
            return;
        if (purchasePending)
        {
            int state = StorePurchaseFlow.Current.State;
            if (state == StorePurchaseFlow.Busy)
                return;
            purchasePending = false;
            if (state == StorePurchaseFlow.Succeeded && priceTag != null)
                priceTag.Buy();
            return;
        }
        timeLeft -= Time.deltaTime * countdownSpeed;
        if (timeLeft > 0f)
        {
            string seconds = PlayerNumbers.Whole((int)Mathf.Floor(timeLeft));
            if (countdownText != null && countdownText.text != seconds)
            {
                countdownText.Text = seconds;
                EventBus.Broadcast(TickEvent, 2);
            }
            if (countdownBar != null && duration > 0f)
                countdownBar.SetDimensions((barMaxWidth - barMinWidth) * (timeLeft / duration) + barMinWidth, countdownBar.height);
            return;
        }
        ended = true;
        if (ContinueEnergy.Store != null)
            ContinueEnergy.Store.UseOne();
        Close(new EventPayload(new object[] { CancelResult }));
    }

    // The first outcome is final; later closes only repeat it.
    public override void Close(EventPayload result)
    {
        if (closed)
            return;
        closed = true;
        ended = true;
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
        AssetBundleLoader.SetSkinQuality(BlendWeights.OneBone);
        ReleaseCallbacks();
    }

    void ReleaseCallbacks()
    {
        UnsubscribeReward();
        if (SingletonBehaviour<RewardedAdsManager>.Exists)
            SingletonBehaviour<RewardedAdsManager>.Instance.ClearResultCallbacks();
        if (priceTag != null)
        {
            priceTag.Pressed -= OnPricePressed;
            priceTag.Purchased -= OnPurchased;
            priceTag.Shortfall -= OnShortfall;
        }
        if (videoButton != null)
            videoButton.Clicked -= OnVideoTapped;
        if (declineButton != null)
            declineButton.Clicked -= OnDecline;
        if (hurryButton != null)
            hurryButton.Clicked -= OnHurry;
    }

    public override void OnDestroy()
    {
        EventBus.Broadcast(EventDrivenBehaviour.ActionsUnlockedEvent);
        EventBus.Broadcast(HudEvents.ScreenClosed, gameObject.name);
        ReleaseCallbacks();
        base.OnDestroy();
    }
}
