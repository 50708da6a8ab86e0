using System.Collections;
using OrvexEngine;

// The share panel's flows: the rate prompt, the share attempts with their
// time-outs, the share card's picture and the messages that end an attempt.
public partial class SocialSharePanel
{
    public const string ShareOnFacebookName = "ShareOnFacebook";
    public const string ShareOnTwitterName = "ShareOnTwitter";
    public const float ProbeSeconds = 5f;
    public const float ShareSeconds = 30f;
    public const float LogInSeconds = 120f;
    public const int RatePromptRank = 2;
    public const int RatePromptRequestCount = 3;
    public const string FacebookPostingKey = "share_posting_facebook";
    public const string TwitterPostingKey = "share_posting_twitter";
    public const string LoggingInKey = "share_logging_in";
    public const string NoConnectionKey = "share_no_connection";
    public const string TimeoutKey = "share_timeout";
    public const string NameLineKey = "share_card_name";
    public const string CharacterLineKey = "share_card_character";
    public const string ShareTextKey = "share_text";
    public const string BackgroundFormat = "ShareCards/{0}";
    public const string BackgroundName = "background";
    public const string ScoreFormatText = "N";

    // The question the rate prompt asks first; a test puts in its own popup.
    public static System.Func<PopupDescriptor> RateQuestion = () => new RateQuestionRequest();

    public IEnumerator RatePrompt()
    {
        ++ratePromptRequests;
        PlayerSaveData data = SaveManager.Data;
        if (data.RatePromptAnswered || data.rank < RatePromptRank || ratePromptRequests < RatePromptRequestCount
            || RateMyApp.DidUserPermanentlyDismissAlert())
            yield break;
        PopupDescriptor question = RateQuestion();
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.Show(question);
        if (question.result == 1)
        {
            RateMyApp.SetID(RateMyApp.AppId);
            RateMyApp.SetShowAlertThreshold(1);
            RateMyApp.Setup(RateMyApp.AppId, Localized(RateMyApp.TitleKey), Localized(RateMyApp.BodyKey),
                            Localized(RateMyApp.RateKey), Localized(RateMyApp.LaterKey), Localized(RateMyApp.NoKey));
            RateMyApp.ShowRateAppAlert(false);
        }
        data.RatePromptAnswered = true;
        SaveManager.Save();
        ratePromptRequests = 0;
    }

    public IEnumerator ShowTwitterAccountMissing()
    {
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.Show(new PopupKind28(Localized(AccountMissingKey)));
        EventBus.Broadcast(ShareFinishedEvent);
    }

    public IEnumerator ShareOnFacebook()
    {
        return ShareOn(facebookRowDisplay, facebookBusyMarker, FacebookPostingKey, PostFacebookScreenshot, OnFacebookUnreachable);
    }

    public IEnumerator ShareOnTwitter()
    {
        return ShareOn(twitterRowDisplay, twitterBusyMarker, TwitterPostingKey, PostTwitterScreenshot, OnTwitterUnreachable);
    }

    IEnumerator ShareOn(TwoStateDisplay row, GameObject busyMarker, string postingKey, ConnectivityCallback answered,
                        ConnectivityCallback unanswered)
    {
        if (row != null)
            row.SetState(0);
        if (busyMarker != null)
            busyMarker.SetActive(true);
        ShowWaiting(new PopupKind32(Localized(postingKey)));
        StartCoroutine(TimedRoutineFactory.Create(ProbeSeconds, answered, unanswered));
        yield return new WaitForSeconds(ShareSeconds);
        if (pendingWaitPopup == null)
            yield break;
        if (busyMarker != null)
            busyMarker.SetActive(true);
        pendingWaitPopup = null;
        EventBus.Broadcast(CloseWaitingPopupEvent);
        StartCoroutine(ShowShareTimeout());
    }

    void ShowWaiting(PopupDescriptor waiting)
    {
        pendingWaitPopup = waiting;
        if (PopupManager.Instance != null)
            PopupManager.Instance.Show(waiting);
    }

    public IEnumerator FacebookLogIn()
    {
        if (!Reachable)
        {
            OnFacebookUnreachable();
            yield break;
        }
        ShowWaiting(new PopupKind32(Localized(LoggingInKey)));
        StartCoroutine(TimedRoutineFactory.Create(ProbeSeconds, () => FacebookFlow.Instance.LogIn(), OnFacebookUnreachable));
        yield return new WaitForSeconds(LogInSeconds);
        if (pendingWaitPopup == null)
            yield break;
        EventBus.Broadcast(CloseWaitingPopupEvent);
        StartCoroutine(ShowNoConnection());
    }

    public void PostFacebookScreenshot()
    {
        StartCoroutine(ShareScreenshot((picture, text) => FacebookFlow.Instance.UploadPhoto(picture, text),
                                       FacebookLoggedIn ? FacebookFlow.Instance.LocalPlayerName : string.Empty,
                                       Localized(FacebookPostingKey)));
    }

    public void PostTwitterScreenshot()
    {
        StartCoroutine(ShareScreenshot(Twitter.PostPhoto, Twitter.GetUserName(), Localized(TwitterPostingKey)));
    }

    public IEnumerator ShareScreenshot(System.Action<Texture2D, string> post, string accountName, string waitText)
    {
        if (capturedPicture != null)
        {
            Debug.Log("SocialSharePanel: posting the picture taken before");
        }
        else
        {
            yield return StartCoroutine(RenderShareCard());
            ShowWaiting(new CancellableWaitRequest(waitText));
        }
        post(capturedPicture, string.Format(Localized(ShareTextKey), accountName));
    }

    // The card drawn by its own camera into the render texture, read back once.
    public IEnumerator RenderShareCard()
    {
        if (shareCardRoot != null)
            shareCardRoot.SetActive(true);
        LoadCardBackground();
        WriteCardTexts();
        yield return new WaitForEndOfFrame();
        RenderTexture.active = shareCardTexture;
        int width = shareCardTexture != null ? shareCardTexture.width : 1;
        int height = shareCardTexture != null ? shareCardTexture.height : 1;
        // A layout the pixel read takes and devices take as it is.
        capturedPicture = new Texture2D(width, height, TextureFormat.RGB24, true);
        capturedPicture.ReadPixels(new Rect(0, 0, width, height), 0, 0);
        capturedPicture.Apply();
        if (shareCardRoot != null)
            shareCardRoot.SetActive(false);
        Resources.UnloadUnusedAssets();
        EventBus.Broadcast(CloseWaitingPopupEvent);
        yield return new WaitForEndOfFrame();
    }

    void LoadCardBackground()
    {
        string path = string.Format(BackgroundFormat, BackgroundName);
        Debug.Log("SocialSharePanel: card background " + path);
        var background = Resources.Load(path) as Texture;
        if (background == null)
        {
            Debug.LogError("SocialSharePanel: no card background at " + path);
            return;
        }
        Debug.Log("SocialSharePanel: card background " + background.name);
        var sprite = shareCardBackground as ITextureSprite;
        if (sprite == null)
            return;
        sprite.SpriteTexture = background;
        sprite.Build();
    }

    void WriteCardTexts()
    {
        string nameLine = FacebookLoggedIn
            ? string.Format(Localized(NameLineKey), FacebookFlow.Instance.LocalPlayerName.ToUpperInvariant())
            : string.Empty;
        string character = SaveManager.Data.GetSelectionNameOrDefault();
        CountedItem item = CountedItemCatalog.TryGetItem(character);
        string displayName = Localized(item != null ? item.titleKey : character) ?? string.Empty;
        string score = ((long)ShareServices.RunScore()).ToString(ScoreFormatText, scoreFormat);
        string characterLine = string.Format(Localized(CharacterLineKey), displayName.ToUpperInvariant());
        SetTexts(nameTextA, nameTextB, nameLine);
        SetTexts(scoreTextA, scoreTextB, score);
        SetTexts(characterTextA, characterTextB, characterLine);
    }

    static void SetTexts(LocalizedTextMesh a, LocalizedTextMesh b, string text)
    {
        if (a != null)
            a.Key = text;
        if (b != null)
            b.Key = text;
    }

    public IEnumerator TwitterPostReward()
    {
        StopShares();
        bool closed = false;
        if (pendingWaitPopup != null)
        {
            EventBus.Broadcast(CloseWaitingPopupEvent);
            pendingWaitPopup = null;
            closed = true;
        }
        yield return new WaitForEndOfFrame();
        if (closed && PopupManager.Instance != null)
            PopupManager.Instance.Show(new PopupKind28(Localized(SuccessKey)));
        GrantReward(TwitterChannel);
        if (twitterRowDisplay != null)
            twitterRowDisplay.gameObject.SetActive(true);
        if (twitterBusyMarker != null)
            twitterBusyMarker.SetActive(false);
        EventBus.Broadcast(ShareFinishedEvent);
        if (twitterRowDisplay != null)
            twitterRowDisplay.SetState(0);
    }

    public IEnumerator ShowShareMessage(string messageKey)
    {
        bool shown = CloseOpenPopup();
        yield return new WaitForEndOfFrame();
        if (shown)
        {
            resultPopup = new PopupKind28(Localized(messageKey));
            if (PopupManager.Instance != null)
                yield return PopupManager.Instance.Show(resultPopup);
        }
        FinishShare();
    }

    public IEnumerator ShowNoConnection()
    {
        EventBus.Broadcast(CloseWaitingPopupEvent);
        return ShowEndingMessage(NoConnectionKey);
    }

    public IEnumerator ShowShareTimeout()
    {
        return ShowEndingMessage(TimeoutKey);
    }

    IEnumerator ShowEndingMessage(string key)
    {
        resultPopup = new PopupKind28(Localized(key));
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.Show(resultPopup);
        resultPopup = null;
        EventBus.Broadcast(SocialStatusChangedEvent);
        FinishShare();
    }

    public IEnumerator Spin(GameObject target, float degreesPerSecond)
    {
        while (target != null)
        {
            target.transform.Rotate(Vector3.forward * degreesPerSecond * Time.deltaTime, Space.Self);
            yield return new WaitForFixedUpdate();
        }
    }

    public IEnumerator RefreshOffersWhenIdle()
    {
        while (PopupManager.Instance != null && PopupManager.Instance.HasOpenPopups)
            yield return new WaitForEndOfFrame();
        if (TimedOfferManager.Exists)
            TimedOfferManager.Instance.StartRefresh();
    }
}
