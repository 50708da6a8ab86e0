using System.Collections;
using OrvexEngine;

// The actions of a rider card: the button handlers (each held once however
// often the card refreshes), the grant of a bought rider, its selection and
// the unlocked popup.
public partial class RiderItemView
{
    public const string GoalProgressEvent = RaceBriefingPanel.GoalProgressEvent;
    public const string ItemAcquiredEvent = RaceBriefingPanel.ItemAcquiredEvent;
    public const string CurrencySpentEvent = RaceBriefingPanel.CurrencySpentEvent;
    public const string GoalName = "rider_bought";
    // The name of the first spend kind: coins.
    public const string SpendKindName = "coins";
    public const string RiderUnlockedText = "rider_unlocked";
    public const string OutfitUnlockedText = "outfit_unlocked";
    public const string OutfitKeyPrefix = "outfit_";
    public const string NameMarker = "_name";
    public const string OutfitSeparator = "_";
    public const string PurchaseMessage = "rider_bundle_purchase";

    public string DefaultVariant
    {
        get
        {
            DefinitionEntry entry = rider != null ? GameDataTables.Instance.TryGetEntry(0, rider.id) : null;
            return entry != null && entry.FirstVariantId != null ? entry.FirstVariantId : PlayerSaveData.DefaultVariantId;
        }
    }

    void WireButtons()
    {
        if (mainButton != null)
            mainButton.onClick = MainAction();
        if (purchaseButton != null && Services != null && rider != null)
        {
            purchaseButton.Purchased -= OnRiderPurchased;
            purchaseButton.Purchased += OnRiderPurchased;
            purchaseButton.Shortfall -= OnPurchaseFailed;
            purchaseButton.Shortfall += OnPurchaseFailed;
            purchaseButton.SetCost(Services.PurchaseCost(rider.id, DefaultVariant));
        }
        if (selectButton != null)
            selectButton.onClick = b => Call(onSelect);
        if (specialOfferButton != null)
            specialOfferButton.onClick = b => ShowSpecialOffer();
        if (bundleButton != null)
            bundleButton.onClick = b => StartCoroutine(PurchaseBundle());
    }

    // The main button selects, asks for the video, or leaves buying tokens to the token button.
    System.Action<UIItem> MainAction()
    {
        if (Owned || TokenCount > 0)
            return b => Call(onSelect);
        if (VideoReady)
            return b => Call(onWatchVideo);
        if (tokenPurchaseButton != null)
        {
            int tokens;
            GameConfig.TryGetInt(TrialTokenPriceKey, out tokens, 0);
            tokenPurchaseButton.SetCost(new Cost(0, tokens, TrialTokenPriceKey));
            tokenPurchaseButton.Purchased -= OnTokensPurchased;
            tokenPurchaseButton.Purchased += OnTokensPurchased;
            tokenPurchaseButton.Shortfall -= OnPurchaseFailed;
            tokenPurchaseButton.Shortfall += OnPurchaseFailed;
        }
        return null;
    }

    void Call(System.Action<string> callback)
    {
        if (callback != null && rider != null)
            callback(rider.id);
    }

    void OnTokensPurchased(PriceTag tag)
    {
        Call(onTokensBought);
    }

    void OnRiderPurchased(PriceTag tag)
    {
        GrantRider(tag.cost, false);
    }

    void OnPurchaseFailed(PriceTag tag, bool secondShort)
    {
        if (Services != null)
            Services.PurchaseFailed(tag, secondShort);
    }

    void ShowSpecialOffer()
    {
        if (PopupManager.Instance != null)
            PopupManager.Instance.Show(new MenuPanelRequestF());
    }

    public void GrantRider(Cost cost, bool withBonus)
    {
        string id = rider.id;
        string variant = DefaultVariant;
        PlayerSaveData data = SaveManager.Data;
        bool newlyOwned = !data.HasDefaultVariant(0, id);
        data.AddItemVariant(0, id, variant, true, true, false);
        if (withBonus)
            foreach (string bonus in RaceBriefingPanel.BonusVariantIds)
                data.AddItemVariant(0, id, bonus, false, true, false);
        if (variant != PlayerSaveData.DefaultVariantId)
        {
            EventBus.Broadcast(GoalProgressEvent, GoalName, 1.0f, RaceBriefingPanel.GoalQualifier);
            EventBus.Broadcast(GoalProgressEvent, GoalName, 1.0f, string.Empty);
        }
        string variantName = id + RaceBriefingPanel.VariantSeparator + variant;
        if (cost != null)
        {
            if (newlyOwned)
                EventBus.Broadcast(ItemAcquiredEvent, id, SpendKindName, 1);
            EventBus.Broadcast(CurrencySpentEvent, cost.key, cost.firstAmount, newlyOwned ? id : variantName);
        }
        EventBus.Broadcast(ItemAcquiredEvent, variantName, 0, 1);
        SaveManager.Save();
        SelectRider();
        EventBus.Broadcast(RaceBriefingPanel.RiderUnlockedEvent, id);
        ShowUnlockedPopup(withBonus);
    }

    public void SelectRider()
    {
        PlayerSaveData data = SaveManager.Data;
        data.SetSelectedItemId(0, rider.id);
        OwnedItemRecord selected = data.GetSelectedItem(0);
        if (selected != null)
            selected.selectedVariant = DefaultVariant;
        SaveManager.Save();
        Refresh();
    }

    void ShowUnlockedPopup(bool withBonus)
    {
        if (PopupManager.Instance == null || withBonus || Services == null)
            return;
        string variant = DefaultVariant;
        bool plain = variant == PlayerSaveData.DefaultVariantId;
        string title = plain ? rider.nameKey : OutfitKey(rider.nameKey, variant);
        PopupDescriptor request = Services.UnlockedRequest(rider, variant, title, plain ? RiderUnlockedText : OutfitUnlockedText);
        if (request != null)
            StartCoroutine(ShowUnlocked(request));
    }

    public static string OutfitKey(string nameKey, string variant)
    {
        return OutfitKeyPrefix + (nameKey ?? string.Empty).Replace(NameMarker, string.Empty) + OutfitSeparator + variant.ToLowerInvariant();
    }

    public IEnumerator ShowUnlocked(PopupDescriptor request)
    {
        yield return PopupManager.Instance.Show(request);
        Call(onSelect);
    }

    public IEnumerator PurchaseBundle()
    {
        if (Services == null || rider == null)
            yield break;
        Cost cost = Services.PurchaseCost(rider.id, PlayerSaveData.DefaultVariantId);
        PopupDescriptor request = Services.BundleRequest(rider, PurchaseMessage);
        if (request == null || PopupManager.Instance == null)
            yield break;
        yield return PopupManager.Instance.Show(request);
        if (request.result == 1)
            GrantRider(cost, true);
    }
}
