using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// Earns currency by watching a rewarded video, then cools down for the
// configured hours; the same reward can be bought through the price tag.
public class VideoCoinsPopup : MenuPanel
{
    public const string OfferKey = "video_coins";
    public const string CooldownHoursKey = "video_coins_cooldown_hours";
    public const string RewardAmountKey = "video_coins_amount";
    public const string CountdownKey = "video_coins_countdown";
    public const string CounterKey = "video_coins_counter";
    public const string CelebrationKey = "video_coins_celebration";
    public const string TimePlaceholder = "time";
    public const string CounterPlaceholder = "count";
    public const string CounterSeparator = "/";
    public const string TimeFormat = "HH:mm:ss";
    public const string CelebrationSequenceA = "celebrate_in";
    public const string CelebrationSequenceB = "celebrate_out";
    // [float, float]
    public const string ShakeEvent = "ShakeEvent";

    public UIItem watchButton;
    public PriceTag priceTag;
    public Component offerGroup;
    public GameObject unavailableObject;
    public LocalizedTextMesh countdownLabel;
    public SequencePlayer celebrationSequence;
    public GameObject celebrationObject;
    public string shopItem;
    public LocalizedTextMesh counterLabel;
    public LocalizedTextMesh counterPairLabel;
    public LocalizedTemplateText celebrationImage;
    public bool videoRunning;

    public override void SetArguments(EventPayload arguments)
    {
        EventBus.AddListener(OfferFlows.VideoAvailabilityChangedEvent, this, p => Refresh());
        Refresh();
        if (watchButton != null)
            watchButton.onClick += b => OnWatchPressed();
        shopItem = PopupServices.Shop != null && PopupServices.Shop.HasProduct(OfferKey) ? OfferKey : null;
        if (shopItem != null && priceTag != null)
        {
            priceTag.Purchased += OnPurchased;
            priceTag.Purchased += PopupServices.Shop.OnPurchased;
            priceTag.Shortfall += OfferFlows.HandleShortfall;
            priceTag.SetCost(PriceCatalogue.Instance.FindCost(shopItem));
            priceTag.key = shopItem;
        }
        string counter = PlayerNumbers.Whole(SaveManager.Data.VideoRewardCounter);
        if (counterLabel != null)
            counterLabel.Key = LocalizationStringTable.Instance.GetStringWithReplacements(CounterKey,
                new Dictionary<string, string> { { CounterPlaceholder, counter } });
        if (counterPairLabel != null)
            counterPairLabel.Key = counter + CounterSeparator + counter;
    }

    static double CooldownHours
    {
        get
        {
            float hours;
            return GameConfig.TryGetFloat(CooldownHoursKey, out hours, 0f) ? hours : 0.0;
        }
    }

    static DateTime UtcNow
    {
        get { return GameClock.Now().ToUniversalTime(); }
    }

    public bool IsCoolingDown()
    {
        return (UtcNow - SaveManager.Data.LastVideoRewardTime).TotalHours < CooldownHours;
    }

    public TimeSpan GetRemainingCooldown()
    {
        return SaveManager.Data.LastVideoRewardTime.AddHours(CooldownHours) - UtcNow;
    }

    public void Refresh()
    {
        if (videoRunning)
            return;
        SetShown(offerGroup, true);
        SetShown(priceTag, true);
        bool cooling = IsCoolingDown();
        bool watchable = OfferFlows.VideoAvailable && !cooling;
        SetShown(watchButton, watchable);
        SetShown(unavailableObject, !watchable);
        SetShown(countdownLabel, !watchable && cooling);
    }

    public void Update()
    {
        if (countdownLabel == null || !IsCoolingDown())
            return;
        TimeSpan left = GetRemainingCooldown();
        string time = new DateTime(Math.Max(left.Ticks, 0)).ToString(TimeFormat, CultureInfo.InvariantCulture);
        countdownLabel.Key = LocalizationStringTable.Instance.GetStringWithReplacements(CountdownKey,
            new Dictionary<string, string> { { TimePlaceholder, time } });
    }

    public void OnWatchPressed()
    {
        SetShown(offerGroup, false);
        SetShown(watchButton, false);
        SetShown(unavailableObject, false);
        SetShown(priceTag, false);
        videoRunning = true;
        OfferFlows.RequestVideo(OnVideoCompleted, OnVideoFailed, OfferKey);
    }

    public void OnVideoCompleted()
    {
        // One video pays once, however often the result is reported.
        OfferFlows.DropVideoCallbacks();
        SaveManager.Data.LastVideoRewardTime = UtcNow;
        SaveManager.Save();
        CurrencyWallet.Add(OfferFlows.ConfiguredAmount(RewardAmountKey));
        SaveManager.Save();
        StartCoroutine(Celebrate());
    }

    public void OnVideoFailed()
    {
        videoRunning = false;
        Refresh();
    }

    public void OnPurchased(PriceTag tag)
    {
        SetShown(watchButton, false);
        SetShown(unavailableObject, false);
        SetShown(priceTag, false);
        StartCoroutine(Celebrate());
        SaveManager.Save();
    }

    IEnumerator Celebrate()
    {
        if (celebrationSequence != null)
            yield return celebrationSequence.PlayByName(CelebrationSequenceA, true);
        if (celebrationObject != null)
            celebrationObject.SetActive(true);
        if (celebrationImage != null)
            celebrationImage.SetKey(CelebrationKey);
        EventBus.Broadcast(ShakeEvent, 0.3f, 0.5f);
        if (celebrationSequence != null)
            yield return celebrationSequence.PlayByName(CelebrationSequenceB, true);
        yield return new WaitForSeconds(2.0f);
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    public override void Close(EventPayload result)
    {
        object first = Argument(result, 0);
        if (first != null && !CancelResult.Equals(first))
        {
            if (IsAccept(result))
                accepted = true;
            return;
        }
        dismissed = true;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        OfferFlows.DropVideoCallbacks();
        base.OnDestroy();
    }
}
