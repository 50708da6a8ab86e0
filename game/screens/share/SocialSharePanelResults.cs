using OrvexEngine;

// What the share panel does with the answers of the networks: the reward
// rule, the success and failure of a post, the end of a log-in.
public partial class SocialSharePanel
{
    public const string SuccessKey = "share_success";
    public const string FailedKey = "share_failed";
    public const string AccountMissingKey = "share_account_missing";
    public const string DeniedKey = "share_denied";
    public static readonly string[] KnownErrorCodes = { "no_account", "denied" };

    static string Localized(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    // Counter A grows by the channel's reward, which is tracked and saved.
    public void GrantReward(int channel)
    {
        int amount = ShareServices.RewardValue(channel);
        PlayerSaveData data = SaveManager.Data;
        data.SetCounterA(data.counterA + amount);
        EventBus.Broadcast(CurrencyEarnedEvent, SourceName, SourceDetailName, amount, CurrencyName, ModelPresenter.CurrentModelName);
        SaveManager.Save();
    }

    void StopShares()
    {
        StopCoroutine(ShareOnFacebookName);
        StopCoroutine(ShareOnTwitterName);
    }

    // Closes whichever popup is open; true when one was.
    bool CloseOpenPopup()
    {
        if (pendingWaitPopup != null)
        {
            EventBus.Broadcast(CloseWaitingPopupEvent);
            pendingWaitPopup = null;
            return true;
        }
        if (resultPopup != null)
        {
            EventBus.Broadcast(CloseResultPopupEvent);
            resultPopup = null;
            return true;
        }
        return false;
    }

    public void OnFacebookPostSucceeded()
    {
        StopShares();
        if (CloseOpenPopup())
        {
            resultPopup = new PopupKind28(Localized(SuccessKey));
            if (PopupManager.Instance != null)
                PopupManager.Instance.Show(resultPopup);
        }
        GrantReward(FacebookChannel);
        if (facebookBusyMarker != null)
            facebookBusyMarker.SetActive(false);
        if (facebookRowDisplay != null)
            facebookRowDisplay.SetState(0);
        EventBus.Broadcast(ShareFinishedEvent);
        if (ShareFinishedCallback != null)
        {
            EventBus.Broadcast(CloseResultPopupEvent);
            ShareFinishedCallback();
        }
    }

    public void OnTwitterPostSucceeded()
    {
        StartCoroutine(TwitterPostReward());
    }

    public void OnFacebookPostFailed(EventPayload payload)
    {
        ReopenRow(facebookBusyMarker, facebookRowDisplay);
        HandleShareFailure(payload);
    }

    public void OnTwitterPostFailed(EventPayload payload)
    {
        ReopenRow(twitterBusyMarker, twitterRowDisplay);
        HandleShareFailure(payload);
    }

    static void ReopenRow(GameObject busyMarker, TwoStateDisplay row)
    {
        if (busyMarker != null)
            busyMarker.SetActive(false);
        if (row == null)
            return;
        row.gameObject.SetActive(true);
        row.SetState(1);
    }

    public void HandleShareFailure(EventPayload payload)
    {
        StopShares();
        // The message, when there is one, ends the attempt itself: the
        // attempt is announced finished once either way.
        string message = FailureMessage(payload);
        if (message != null)
            StartCoroutine(ShowShareMessage(message));
        else
            FinishShare();
    }

    // The generic text without an error; the text of a known code; else none.
    public static string FailureMessage(EventPayload payload)
    {
        if (payload.Count == 0)
            return FailedKey;
        string code = MenuPanel.Argument(payload, 0) as string;
        if (string.Equals(code, KnownErrorCodes[0], System.StringComparison.Ordinal))
            return AccountMissingKey;
        if (string.Equals(code, KnownErrorCodes[1], System.StringComparison.Ordinal))
            return DeniedKey;
        return null;
    }

    public void OnFacebookLoginFinished()
    {
        if (pendingWaitPopup != null)
        {
            EventBus.Broadcast(CloseWaitingPopupEvent);
            pendingWaitPopup = null;
        }
        EventBus.Broadcast(WaitingEndedEvent);
        if (FacebookLoggedIn)
            StartCoroutine(ShareOnFacebookName);
        else
            FinishShare();
    }

    public void OnFacebookUnreachable()
    {
        Unreachable(facebookBusyMarker, facebookRowDisplay);
    }

    public void OnTwitterUnreachable()
    {
        Unreachable(twitterBusyMarker, twitterRowDisplay);
    }

    void Unreachable(GameObject busyMarker, TwoStateDisplay row)
    {
        if (busyMarker != null)
            busyMarker.SetActive(false);
        if (row != null)
            row.gameObject.SetActive(true);
        pendingWaitPopup = null;
        resultPopup = null;
        StartCoroutine(ShowNoConnection());
    }

    public void OnWaitingCancelled()
    {
        if (pendingWaitPopup is CancellableWaitRequest)
            pendingWaitPopup = null;
    }

    public void OnFacebookLoggedIn()
    {
        StartCoroutine(RefreshOffersWhenIdle());
    }

    public void OnRatePromptRequested()
    {
        StartCoroutine(RatePrompt());
    }
}
