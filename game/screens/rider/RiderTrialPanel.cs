using System.Collections;
using OrvexEngine;

// Lets the player try the rider the rider screen shows without owning it:
// trial tokens from a rewarded video or bought with the second currency;
// a rider held with tokens can be used from here.
public class RiderTrialPanel : BaseBehaviour
{
    public const string TrialPriceKey = "rider_trial_price";
    public const string TrialCountKey = "rider_trial_count";
    public const string VideoRequestedEventA = "VideoRequested";
    public const string VideoRequestedEventB = "AnalyticsVideoRequested";
    public const string VideoUnavailablePrefab = "VideoUnavailable";
    public const string TrialGrantedPrefab = "TrialGranted";

    public MenuButton videoButton;
    public Component tokenPurchaseGroup;
    public MenuButton useButton;
    public ToggleButton useToggle;
    public PurchaseButton tokenPurchaseButton;
    public string currentVariant;
    public string riderId;
    public DefinitionEntry rider;
    public RiderSelectScreen owner;

    static RewardedAdsManager Ads
    {
        get { return RewardedAdsManager.Exists ? RewardedAdsManager.Instance : null; }
    }

    public static bool VideoReady
    {
        get { return Ads != null && Ads.IsPlacementReady(RewardedAdsManager.RewardedPlacement); }
    }

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(RewardedAdsManager.RewardAvailabilityEvent, this, p => Refresh());
        EventBus.AddListener(RiderSelectScreen.RiderViewRefreshedEvent, this, p => { ReloadRider(); Refresh(); });
        if (videoButton != null)
            videoButton.onFire += OnWatchVideoClicked;
        if (useButton != null)
            useButton.onFire += OnUseClicked;
        if (tokenPurchaseButton != null)
        {
            int price;
            GameConfig.TryGetInt(TrialPriceKey, out price, 0);
            tokenPurchaseButton.SetCost(new Cost(0, price, TrialPriceKey));
            // The tokens are granted before the price is paid.
            tokenPurchaseButton.Grant = tag => { GrantTrial(); return true; };
            tokenPurchaseButton.Shortfall += PurchaseCoordinator.ReportShortfall;
        }
    }

    public void ReloadRider()
    {
        if (owner == null)
            return;
        riderId = RiderSelectScreen.CurrentRiderId;
        rider = GameDataTables.Instance.TryGetEntry(0, riderId);
    }

    // A message without a caller in the scripts: loads the rider once.
    public void ReloadRiderIfMissing()
    {
        if (owner == null)
            Debug.LogError("Rider trial: no rider screen");
        else if (rider == null)
            ReloadRider();
    }

    public bool HeldWithTokens
    {
        get
        {
            OwnedItemRecord record = SaveManager.Data.FindOwnedItem(0, riderId);
            return record != null && record.count > 0;
        }
    }

    public void Refresh()
    {
        currentVariant = RiderSelectScreen.CurrentVariantId;
        if (rider == null)
            return;
        PlayerSaveData data = SaveManager.Data;
        bool owned = data.HasDefaultVariant(0, riderId);
        if (owned || currentVariant != PlayerSaveData.DefaultVariantId)
        {
            Show(false, false, false);
        }
        else if (HeldWithTokens)
        {
            Show(false, true, false);
            OwnedItemRecord selected = data.GetSelectedItem(0);
            if (useToggle != null)
                useToggle.SetEnabled(selected == null || selected.id != riderId, true);
        }
        else
        {
            Show(VideoReady, false, !VideoReady);
        }
    }

    void Show(bool video, bool use, bool tokens)
    {
        if (videoButton != null)
            videoButton.gameObject.SetActive(video);
        if (useButton != null)
            useButton.gameObject.SetActive(use);
        if (tokenPurchaseGroup != null)
            tokenPurchaseGroup.gameObject.SetActive(tokens);
    }

    public void OnWatchVideoClicked(MenuButton button)
    {
        if (Ads != null)
            Ads.SetResultCallbacks(GrantTrial, OnVideoFailed);
        EventBus.Broadcast(VideoRequestedEventA);
        EventBus.Broadcast(VideoRequestedEventB);
        AdPlacementDisplay.Show(RewardedAdsManager.RewardedPlacement);
    }

    public void OnVideoFailed()
    {
        StartCoroutine(ShowPopup(new MenuPopupRequest(VideoUnavailablePrefab), false));
        Refresh();
    }

    public void GrantTrial()
    {
        int count;
        GameConfig.TryGetInt(TrialCountKey, out count, 0);
        SaveManager.Data.AddItemCount(0, riderId, count);
        SaveManager.Save();
        StartCoroutine(ShowPopup(new MenuPopupRequest(TrialGrantedPrefab, 0, riderId), false));
        Refresh();
        OnUseClicked(null);
    }

    public void OnUseClicked(MenuButton button)
    {
        if (owner != null)
            owner.SelectRiderFromOutside();
        Refresh();
    }

    public static IEnumerator ShowPopup(PopupDescriptor request, bool deep)
    {
        EventBus.Broadcast(MainMenuScreen.MenuCoveredEvent);
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(request, 0f, 0f, 0f, false, null, deep);
        EventBus.Broadcast(MainMenuScreen.MenuUncoveredEvent);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (Ads != null)
            Ads.ClearResultCallbacks();
        base.OnDestroy();
    }
}
