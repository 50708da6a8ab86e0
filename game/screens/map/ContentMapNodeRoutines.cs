using System.Collections;
using OrvexEngine;

// The node's multi-frame flows: the race starts with their requests, the
// launch, the intro, entering the race and the gate opening.
public sealed partial class ContentMapNode
{
    // Shows the request and waits until it has closed.
    static object Run(PopupDescriptor request)
    {
        return MapNodeServices.ShowRequest(request);
    }

    static bool Accepted(PopupDescriptor request)
    {
        return request != null && request.result == 1;
    }

    static void InputEnabled(bool on)
    {
        EventBus.Broadcast(TouchInputEvent, on);
    }

    void Cancel()
    {
        Services.ResetCurrentMission();
        EventBus.Broadcast(RaceFlowEndedEvent, false);
    }

    public IEnumerator OpenDefinitionScreen()
    {
        InputEnabled(false);
        PopupDescriptor request = Services != null ? Services.DefinitionScreenRequest(definition) : null;
        if (request != null)
            yield return Run(request);
        InputEnabled(true);
        focusDone = true;
    }

    public IEnumerator RunRaceStartA()
    {
        InputEnabled(false);
        ClearOrPrepareTrack();
        yield return StartCoroutine(CheckBriefingAndEntry());
        if (!checkResult)
        {
            Cancel();
            yield break;
        }
        yield return StartCoroutine(PayOrAsk());
    }

    public IEnumerator RunRaceStartB()
    {
        InputEnabled(false);
        bool ok = true;
        if (definition.FlagC)
        {
            PopupDescriptor confirm = Services.TrackObjectConfirmRequest(definition.StyleName);
            yield return Run(confirm);
            ok = Accepted(confirm);
        }
        ClearOrPrepareTrack();
        if (!ok)
        {
            InputEnabled(true);
            Cancel();
            yield break;
        }
        yield return StartCoroutine(CheckBriefingAndEntry());
        if (!checkResult)
        {
            Cancel();
            yield break;
        }
        yield return StartCoroutine(PayOrAsk());
    }

    void ClearOrPrepareTrack()
    {
        if (definition.Type == ContentDefinitionType.ButtonB || definition.Type == ContentDefinitionType.ButtonA)
        {
            PrepareLevelAssets();
        }
        else
        {
            Services.ClearTrackSelection();
            Services.UnloadBundlesUpTo(3);
        }
    }

    // Set by CheckBriefingAndEntry: the race may go on.
    bool checkResult;

    // The briefing when FlagB is set, else the locked-entry check of the
    // selected rider.
    IEnumerator CheckBriefingAndEntry()
    {
        checkResult = true;
        if (definition.FlagB)
        {
            var briefing = new RaceBriefingPopupRequest(definition, false);
            yield return Run(briefing);
            InputEnabled(true);
            checkResult = Accepted(briefing);
        }
        else if (!SaveManager.Data.IsSelectedItemUnlocked(0))
        {
            checkResult = false;
            yield return Run(Services.LockedEntryRequest(0, SaveManager.Data.selectedItemIds[0]));
        }
    }

    IEnumerator PayOrAsk()
    {
        if (CurrencyWallet.Instance.First >= definition.EntryFee)
        {
            StartCoroutine(LaunchRace());
            yield break;
        }
        PopupDescriptor coins = Services.NotEnoughCoinsRequest();
        yield return Run(coins);
        if (Accepted(coins))
            StartCoroutine(LaunchRace());
        else
            Cancel();
    }

    public IEnumerator LaunchRace()
    {
        EventBus.Broadcast(CoinsChangedEvent, CurrencyWallet.Instance.First, -definition.EntryFee);
        EventBus.Broadcast(HighlightDismissEvent);
        if (NeedsIntro())
        {
            savedInputFlag = TouchInputEnabled;
            TouchInputEnabled = false;
            SaveManager.Data.claimedIds.Add(definition.IntroId);
            Services.LoadIntro(definition.IntroId, OnIntroLoaded);
            yield break;
        }
        yield return new WaitForEndOfFrame();
        yield return StartCoroutine(Services.CloseScreen(this));
        EventBus.Broadcast(RaceFlowEndedEvent, false);
        StartCoroutine(EnterRace());
    }

    public IEnumerator PlayIntro(GameObject intro)
    {
        TouchInputEnabled = savedInputFlag;
        EventBus.Broadcast(IntroStartedEvent);
        yield return StartCoroutine(Services.PlayIntro(intro, this));
        yield return StartCoroutine(Services.CloseScreen(this));
        EventBus.Broadcast(IntroEndedEvent);
        StartCoroutine(EnterRace());
    }

    public IEnumerator EnterRace()
    {
        Services.SetEntryFee(definition.EntryFee);
        Services.SetRaceCategory(definition.ListKey);
        Debug.Log("ContentMapNode: entering " + definition.Id + " (" + definition.ListKey + ")");
        SaveManager.Data.SetCurrentContentId(definition.Id);
        SaveManager.Save();
        yield return new WaitForEndOfFrame();
        EventBus.Broadcast(RaceEnteringEventA);
        EventBus.Broadcast(RaceEnteringEventB);
        yield return StartCoroutine(WaitForLoadingDone());
        Services.MarkRaceStarted(definition.Id);
        bool training = !HasCompletedTrainingSibling() && definition.Type == ContentDefinitionType.Keyed;
        Debug.Log("ContentMapNode: level " + definition.TextA + ", training " + training);
        Services.EnterLevel(raceMode, definition.TextA, definition.TutorialStageName, training);
        GrantStarterVariants();
        EventBus.Broadcast(RaceStartEvent);
    }

    public IEnumerator WaitForLoadingDone()
    {
        yield return new WaitForSeconds(0.2f);
        while (Services.IsLoading)
            yield return new WaitForEndOfFrame();
    }

    public IEnumerator PlayConfiguredGateOpening()
    {
        busy = true;
        EventBus.Broadcast(GateFocusEvent, gameObject);
        while (!focusDone)
            yield return new WaitForEndOfFrame();
        if (gateButton != null)
            gateButton.onClick = null;
        EventBus.Broadcast(HighlightDismissEvent);
        StartCoroutine(PlayGateOpening());
    }

    public IEnumerator PlayGateOpening()
    {
        busy = true;
        yield return new WaitForSeconds(1.25f);
        gateListener.SetActive(true);
        EventBus.Broadcast(GateEffectEvent, 0.3f, 0.8f);
        if (attachment != null)
            attachment.SetActive(false);
        StartCoroutine(AdvanceToNextRegion());
        yield return new WaitForSeconds(2.0f);
        gate.SetActive(false);
        Catalog.MarkSeen(definition);
    }

    public IEnumerator AdvanceToNextRegion()
    {
        yield return new WaitForSeconds(1.2f);
        PopupDescriptor request = Services != null ? Services.AreaIntroRequest(definition) : null;
        if (request != null)
            yield return Run(request);
        if (Services != null)
            Services.MoveToNextArea();
        yield return new WaitForSeconds(2.0f);
        busy = false;
    }
}
