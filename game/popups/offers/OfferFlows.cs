using System;
using OrvexEngine;

// What the offer and video popups share: the store's shortfall flow, the
// rewarded-video request and the unlock of an item of the first table.
public static class OfferFlows
{
    // Configuration: the count an unlocked item receives.
    public const string UnlockAmountKey = "video_unlock_amount";
    public const string VideoAvailabilityChangedEvent = RewardedAdsManager.RewardAvailabilityEvent;
    public const string VideoStartingEvent = "RewardedVideoStarting";
    // [string offer key] from the coins popup, nothing from the others.
    public const string VideoRequestedEvent = "RewardedVideoRequested";

    // Leads the player to buying the missing currency.
    public static void HandleShortfall(PriceTag tag, bool secondShort)
    {
        StorePurchaseFlow.Current.Begin(tag, secondShort);
    }

    static RewardedAdsManager Ads
    {
        get { return SingletonBehaviour<RewardedAdsManager>.Exists ? SingletonBehaviour<RewardedAdsManager>.Instance : null; }
    }

    public static bool VideoAvailable
    {
        get { return Ads != null && Ads.IsPlacementReady(RewardedAdsManager.RewardedPlacement); }
    }

    // The rewarded video is on the screen (state 1, shown).
    public static bool VideoOnScreen
    {
        get { return Ads != null && Ads.IsPlacementInStateOne(RewardedAdsManager.RewardedPlacement); }
    }

    // Hands the manager the two callbacks, announces the video and asks for it.
    public static void RequestVideo(Action completed, Action failed, params object[] requestArguments)
    {
        if (Ads != null)
            Ads.SetResultCallbacks(completed, failed);
        EventBus.Broadcast(VideoStartingEvent);
        EventBus.Broadcast(VideoRequestedEvent, requestArguments);
        HalveryAds.ForwardPlacementIfEnabled(RewardedAdsManager.RewardedPlacement);
    }

    // A popup that closes must never be called back by a video it started.
    public static void DropVideoCallbacks()
    {
        if (Ads != null)
            Ads.ClearResultCallbacks();
    }

    // A configured amount; an absent or negative value grants nothing.
    public static int ConfiguredAmount(string key)
    {
        int amount;
        return GameConfig.TryGetInt(key, out amount, 0) ? Math.Max(amount, 0) : LogMissing(key);
    }

    static int LogMissing(string key)
    {
        Debug.LogError("Offers: no configured amount under " + key);
        return 0;
    }

    // Adds the configured count to the item's record of the first category and saves.
    public static void GrantItem(string itemId)
    {
        SaveManager.Data.AddItemCount(0, itemId, ConfiguredAmount(UnlockAmountKey));
        SaveManager.Save();
    }
}
