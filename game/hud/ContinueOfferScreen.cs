using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The screen shown when a race ends early. It keeps an ad placement up while
// it is shown, fades in when the race reports its end, and leads on in one of
// three ways that the scene set-up starts: resume after a countdown, end the
// race, or end it after a notice. Only the first way started runs, so the
// race is resumed or left once.
public class ContinueOfferScreen : MenuScreen
{
    public const string PlacementId = "continue_offer";
    // [float fade seconds] The race session's cover request: the race asks
    // for its screen cover with it when it is left.
    public const string RaceFinishedEvent = RaceSession.CoverRequestEvent;
    public const string ShowAdEvent = "ContinueOfferShowAd";
    // [bool flag]
    public const string HideAdEvent = "ContinueOfferHideAd";
    // [int whole seconds left]
    public const string CountdownTickEvent = "ContinueOfferTick";
    // [int race score]
    public const string FinalScoreEvent = "ContinueOfferFinalScore";
    // [GameObject screen]
    public const string LeaveEvent = "ContinueOfferLeave";
    public const string CountdownKey = "continue_offer_countdown";
    public const string GivenUpResult = "result_given_up";
    public const string NoticeTitleKey = "continue_offer_notice_title";
    public const string NoticeTextKey = "continue_offer_notice_text";
    public const string EndSceneName = RaceSession.MenuSceneName;
    // The game has no scene of its own for after the notice: it, too, leads
    // back to the menu.
    public const string NoticeEndSceneName = RaceSession.MenuSceneName;
    public const string AdAreaLogPrefix = "ContinueOfferScreen: ad area ";
    public const string AdAreaSeparator = ", ";
    public const int ResumeTarget = 1;
    public const float ResumeSeconds = 4.0f;
    public const float LeaveFadeSeconds = 1.0f;
    public const float LeaveWaitSeconds = 1.25f;
    public const int UnloadLevel = 3;
    // Where the menus go back to once the race runs again.
    public static readonly object[] ResumeArguments = { "RaceView" };

    public TextLabel countdownLabel;
    public UIItem infoButton;
    public List<GameObject> extraObjects = new List<GameObject>();
    public ToolkitSprite overlay;
    public bool finishListenerAdded;
    public Rect adArea;
    public bool fading;

    bool leaving;

    // One of its ways on has begun: the race is resumed or left by it.
    public bool IsLeaving
    {
        get { return leaving; }
    }

    static RaceSession Session
    {
        get { return SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance : null; }
    }

    public override void Open()
    {
        base.Open();
        ShowCountdownKey();
        SetExtraObjects(true);
    }

    // The label shows its key's text in the player's language; a race that
    // ships no text pack keeps the label's own text rather than a key.
    void ShowCountdownKey()
    {
        LocalizationStringTable table = LocalizationStringTable.Instance;
        if (countdownLabel != null && table.HasKey(CountdownKey))
            countdownLabel.Text = table.GetString(CountdownKey);
    }

    public override void Show()
    {
        EventBus.Broadcast(HudEvents.ScreenShown);
        base.Show();
        AddFinishListener();
        if (gameObject.activeInHierarchy)
            StartCoroutine(ShowPlacementAfterFrame());
        RaceSession.SaveIfDirty();
    }

    public override void Start()
    {
        base.Start();
        AddFinishListener();
        if (infoButton != null)
            infoButton.onClick += OnInfoTapped;
        adArea = ComputeAdArea(Screen.width, Screen.height);
        Debug.Log(AdAreaLogPrefix + adArea.x + AdAreaSeparator + adArea.y + AdAreaSeparator + adArea.width +
                  AdAreaSeparator + adArea.height);
        EventBus.AddListener(ShowAdEvent, this, p => AdPlacementDisplay.Show(PlacementId));
        EventBus.AddListener(HideAdEvent, this, p => AdPlacementDisplay.Hide(PlacementId));
    }

    public override void OnDestroy()
    {
        EventBus.Broadcast(HudEvents.ScreenClosed);
        EventBus.RemoveListenersOf(this);
        if (infoButton != null)
            infoButton.onClick -= OnInfoTapped;
        AdPlacementDisplay.Hide(PlacementId);
        base.OnDestroy();
    }

    // The strip between 28 % and 56 % of the screen height, in whole pixels.
    public static Rect ComputeAdArea(int screenWidth, int screenHeight)
    {
        float x = 0f;
        float y = Mathf.RoundToInt(screenHeight * 0.5616737f);
        float width = Mathf.RoundToInt(screenWidth - x);
        float height = Mathf.RoundToInt(y - screenHeight * 0.2831474f);
        return new Rect(x, y, width, height);
    }

    void AddFinishListener()
    {
        if (finishListenerAdded)
            return;
        finishListenerAdded = true;
        EventBus.AddListener(RaceFinishedEvent, this, OnRaceFinished);
    }

    void OnRaceFinished(EventPayload payload)
    {
        StartFadeIn(payload.Is<float>(0) ? payload.Get<float>(0) : 0f);
    }

    IEnumerator ShowPlacementAfterFrame()
    {
        yield return new WaitForEndOfFrame();
        AdPlacementDisplay.Show(PlacementId);
    }

    void OnInfoTapped(UIItem tapped)
    {
        StartCoroutine(InfoRoutine());
    }

    IEnumerator InfoRoutine()
    {
        AdPlacementDisplay.Hide(PlacementId);
        if (SingletonBehaviour<PopupManager>.Exists)
        {
            // The screen lies beside the popups; the information covers it,
            // so its give-up waits for the close.
            var information = new PopupKind13 { opener = gameObject };
            yield return SingletonBehaviour<PopupManager>.Instance.Show(information, 0f, 0f, 0f, false, null, false);
        }
        // A screen already on its way out keeps the placement hidden.
        if (!leaving)
            AdPlacementDisplay.Show(PlacementId);
    }

    public void StartFadeIn(float duration)
    {
        if (gameObject.activeInHierarchy)
            StartCoroutine(FadeRoutine(duration));
    }

    IEnumerator FadeRoutine(float duration)
    {
        if (overlay == null)
        {
            fading = false;
            yield return null;
            yield break;
        }
        overlay.gameObject.SetActive(true);
        fading = true;
        float left = duration;
        while (left > 0f)
        {
            left -= Time.deltaTime;
            ScreenFader.SetAlpha(overlay, 1f - left / duration);
            yield return new WaitForEndOfFrame();
        }
        fading = false;
        ScreenFader.SetAlpha(overlay, 1f);
        EventBus.Broadcast(ScreenFader.FadeFinishedEvent);
        yield return null;
    }

    // The first way on wins; a second one started later does nothing.
    bool BeginLeaving()
    {
        if (leaving)
            return false;
        leaving = true;
        return true;
    }

    public IEnumerator ResumeRoutine()
    {
        if (!BeginLeaving())
            yield break;
        AdPlacementDisplay.Hide(PlacementId);
        int shown = (int)ResumeSeconds;
        EventBus.Broadcast(HudEvents.ScreenClosed);
        SetExtraObjects(false);
        float left = ResumeSeconds;
        while (true)
        {
            left -= Time.deltaTime;
            int whole = (int)Mathf.Floor(left);
            if (whole <= 0)
                break;
            if (countdownLabel != null)
                countdownLabel.Text = PlayerNumbers.Whole(whole);
            // One tick per second shown, even when a long frame skips one.
            if (whole != shown)
            {
                shown = whole;
                EventBus.Broadcast(CountdownTickEvent, whole);
            }
            yield return new WaitForEndOfFrame();
        }
        RaceSession.isPausedGlobal = false;
        RaceSession session = Session;
        if (session != null && session.raceBegun)
        {
            Transition(ResumeTarget, ScreenFader.LeaveArguments);
            EventBus.Broadcast(ChargeMeter.PlayResumed);
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, RaceSession.PlayerObject, true);
            EventBus.Broadcast(RaceSession.ResumeEvent);
        }
        Transition(ResumeTarget, ResumeArguments);
    }

    public IEnumerator EndRoutine()
    {
        if (!BeginLeaving())
            yield break;
        Debug.Log("ContinueOfferScreen: the race is given up");
        AdPlacementDisplay.Hide(PlacementId);
        BroadcastFinalScore();
        yield return StartCoroutine(LeaveRace(EndSceneName, false));
    }

    public IEnumerator NoticeThenEndRoutine()
    {
        if (!BeginLeaving())
            yield break;
        if (SingletonBehaviour<PopupManager>.Exists)
        {
            var notice = new PopupKind29(LocalizationStringTable.Instance.GetString(NoticeTitleKey),
                                         LocalizationStringTable.Instance.GetString(NoticeTextKey), true);
            yield return SingletonBehaviour<PopupManager>.Instance.Show(notice);
            // Only a confirmed notice leaves; otherwise the race stays as it was.
            if (notice.result != 1)
            {
                AdPlacementDisplay.Show(PlacementId);
                leaving = false;
                yield break;
            }
        }
        ScreenFader.FinishRecording();
        AdPlacementDisplay.Hide(PlacementId);
        Debug.Log("ContinueOfferScreen: the race is left after the notice");
        EventBus.Broadcast(LeaveEvent, gameObject);
        BroadcastFinalScore();
        foreach (Renderer shown in GetComponentsInChildren<Renderer>(true))
            shown.enabled = false;
        yield return StartCoroutine(LeaveRace(NoticeEndSceneName, true));
        AdPlacementDisplay.Show(PlacementId);
    }

    static void BroadcastFinalScore()
    {
        ScoreKeeper keeper = SingletonBehaviour<ScoreKeeper>.Exists ? SingletonBehaviour<ScoreKeeper>.Instance : null;
        EventBus.Broadcast(FinalScoreEvent, keeper != null ? (int)keeper.Score : 0);
    }

    IEnumerator LeaveRace(string sceneName, bool unloadBundles)
    {
        if (SingletonBehaviour<MemoryJanitor>.Exists)
            SingletonBehaviour<MemoryJanitor>.Instance.CollectNow();
        RaceState.resultKey = GivenUpResult;
        GameTimedEventServices.DropCurrentEvent();
        EventBus.Broadcast(RaceSession.RaceOverEvent);
        EventBus.Broadcast(RaceSession.ResultOnEvent);
        EventBus.Broadcast(RaceSession.ResultsEvent, RaceSession.ResultValues());
        // The next race draws a seed of its own.
        BluetoothRaceLink.RaceSeed = -1;
        if (RaceExitServices.ReleaseTrackCache != null)
            RaceExitServices.ReleaseTrackCache();
        StartFadeIn(LeaveFadeSeconds);
        yield return new WaitForSeconds(LeaveWaitSeconds);
        EventBus.Broadcast(ChargeMeter.PlayPaused);
        if (TilesetServices.Layout != null)
            TilesetServices.Layout.ClearPieces(false);
        RaceSession session = Session;
        if (session != null)
            session.raceBegun = false;
        if (unloadBundles)
            AssetBundleLoader.UnloadBundlesAtOrBelow(UnloadLevel);
        if (RaceExitServices.LoadTileset != null)
            yield return StartCoroutine(RaceExitServices.LoadTileset());
        if (RaceExitServices.SwitchScene != null)
            RaceExitServices.SwitchScene(sceneName, true, false);
    }

    void SetExtraObjects(bool active)
    {
        if (extraObjects == null)
            return;
        foreach (GameObject extra in extraObjects)
            if (extra != null)
                extra.SetActive(active);
    }
}
