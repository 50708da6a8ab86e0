using OrvexEngine;

// The rewarded-video gift: ready only while gifts are left in the period and
// the video can play; otherwise the countdown to the next gift shows, or
// that the video loads or is unavailable.
public partial class MainMenuScreen
{
    public const string GiftCountKey = "menu_gift_count";
    public static readonly Vector3 SpinnerStep = new Vector3(0f, 0f, 10f);

    public void Update()
    {
        IMainMenuServices services = Services;
        if (services.GiftSecondsLeft < 0.0)
            RefreshGiftDisplay();
        if (!services.ShopReady)
            return;
        if (SaveManager.Data.giftCount <= 0)
        {
            SetGiftReady(false);
        }
        else if (services.GiftVideoNotFailed)
        {
            SetGiftReady(true);
            if (!services.GiftVideoLoaded)
            {
                SetGiftReady(false);
                if (giftSpinner != null)
                    giftSpinner.transform.Rotate(SpinnerStep);
            }
        }
        else
        {
            SetGiftReady(false);
        }
    }

    public void RefreshGiftDisplay()
    {
        if (tutorialMode)
        {
            SetGiftReady(false);
            return;
        }
        RestartGiftIfExpired();
        if (giftRewardLabel != null)
            giftRewardLabel.Key = ((int)Services.GiftAmount).ToString(System.Globalization.CultureInfo.InvariantCulture);
        SetGiftReady(Services.VideoServiceReady && SaveManager.Data.giftCount > 0);
    }

    public void RestartGiftIfExpired()
    {
        if (!Services.GiftPeriodEnded)
            return;
        SaveManager.Data.giftCount = Services.ConfiguredGiftCount;
        Services.RestartGiftPeriod();
    }

    public void SetGiftReady(bool ready)
    {
        giftReady = ready;
        foreach (Component sprite in giftReadySprites)
        {
            if (sprite != null)
                LocalizedSprite.SetShader(sprite, ready);
        }
        foreach (GameObject shown in giftReadyObjects)
        {
            if (shown != null)
                shown.SetActive(ready);
        }
        if (giftCountdownLabel == null)
            return;
        giftCountdownLabel.gameObject.SetActive(!ready);
        if (!ready)
            RefreshGiftCountdown();
    }

    // The time to the next gift, unless the video failed; with gifts left and
    // their video still loading the gift is not late, so the label says it
    // loads instead of counting down the period.
    public void RefreshGiftCountdown()
    {
        IMainMenuServices services = Services;
        if (!services.GiftVideoNotFailed)
            giftCountdownLabel.Key = services.Localize(VideoUnavailableKey);
        else if (GiftVideoLoading(services))
            giftCountdownLabel.Key = services.Localize(GiftLoadingKey);
        else
            giftCountdownLabel.Key = services.GiftTimeText;
    }

    bool GiftVideoLoading(IMainMenuServices services)
    {
        return !tutorialMode && SaveManager.Data.giftCount > 0 && !services.GiftVideoLoaded;
    }

    // Invoked by name from the scene once the gift video has played.
    public void ClaimGift()
    {
        float amount = Services.GiftAmount;
        if (amount == 0f)
        {
            Debug.LogError("Main menu: the gift has no reward");
        }
        else
        {
            PlayerSaveData data = SaveManager.Data;
            data.giftCount -= 1;
            data.SetCounterB(data.counterB + (int)amount);
            Services.RecordGiftGiven();
            SaveManager.Save();
            Debug.Log("Main menu: gifts left " + data.giftCount);
            // The offer popup shows what was given and needs the gift's
            // entry; without one the gift is paid and no popup opens.
            object offer = Services.GiftOffer;
            if (offer != null)
                StartCoroutine(ShowPanelPopup(Services.OfferRequest(offer), false));
        }
        RefreshGiftDisplay();
    }
}
