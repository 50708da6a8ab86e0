using System;
using OrvexEngine;

// Selecting and unlocking: the shown outfit granted (with two bonus outfits
// for a basic outfit bought before its rank), rank-skip tokens spent, the
// analytics events and the unlocked popup.
public partial class RiderSelectScreen
{
    public static readonly string[] BonusVariantIds = { "bonus_a", "bonus_b" };
    public const string OutfitGoal = "outfit";
    public const string OutfitGoalQualifier = "new";
    public const string ItemSeparator = "_";
    // [item, acquisition kind, amount, item kind, shown model]
    public const string ItemAcquiredEvent = "AnalyticsItemAcquired";
    // [currency, spend reason, amount, item, shown model]
    public const string CurrencySpentEvent = "AnalyticsCurrencySpent";
    public const string OutfitUnlockedMessage = "rider_outfit_unlocked";
    public const string RiderUnlockedMessage = "rider_unlocked";
    public const int PurchaseAcquisition = 0;
    public const int UnlockAcquisition = 6;
    public const int RiderItemKind = 8;
    public const int PurchaseSpendReason = 9;
    public const int TokenSpendReason = 4;
    public const int TokenCurrency = 4;

    public void SelectRider()
    {
        PlayerSaveData data = SaveManager.Data;
        data.SetSelectedItemId(0, CurrentRiderId);
        string variant = GetCurrentVariant();
        OwnedItemRecord selected = data.GetSelectedItem(0);
        if (selected != null)
            selected.selectedVariant = variant;
        SaveManager.Save();
        EventBus.Broadcast(RiderSelectedEvent, CurrentRiderId, variant);
        RefreshRiderCards();
        if (data.HasDefaultVariant(0, CurrentRiderId))
        {
            SetShown(selectButton, false);
            SetShown(infoButton, false);
            SetShown(selectedMarker, true);
        }
        Services.CheckSecondSelection(data.GetSelectionNameOrDefault());
    }

    // Another screen selects the shown rider through this.
    public void SelectRiderFromOutside()
    {
        SelectRider();
    }

    public void OnVariantClicked(MenuButton button)
    {
        EventBus.Broadcast(VariantSoundEvent);
        int index;
        DefinitionEntry definition = CurrentDefinition;
        if (button.commandArgs.Length == 0 || !int.TryParse(button.commandArgs[0], out index) || definition == null ||
            index < 0 || index >= definition.VariantIds.Count)
            return;
        LastVariantByRider[CurrentRiderId] = definition.VariantIds[index];
        StartCoroutine(LoadModel(false));
        Refresh(false);
    }

    // The buy button's grant: the tag spends only after it returned true. A
    // grant that throws leaves the owned items as they were.
    public bool GrantShownVariant(PriceTag tag)
    {
        OwnedItemsSnapshot before = OwnedItemsSnapshot.Take(SaveManager.Data, 0);
        try
        {
            CompleteUnlock(tag.cost);
            return true;
        }
        catch (Exception e)
        {
            Debug.LogError("Rider screen: the unlock of " + CurrentRiderId + " failed: " + e.Message);
            before.Restore(SaveManager.Data);
            return false;
        }
    }

    public void CompleteUnlock(Cost cost)
    {
        PlayerSaveData data = SaveManager.Data;
        string rider = CurrentRiderId;
        string variant = GetCurrentVariant();
        int requiredRank = Services.RequiredRank(rider);
        bool bonus = Services.PlayerLevel < requiredRank && variant == PlayerSaveData.DefaultVariantId && requiredRank != 0;
        bool hadRider = data.HasDefaultVariant(0, rider);
        data.AddItemVariant(0, rider, variant, true, true, false);
        if (bonus)
        {
            foreach (string extra in BonusVariantIds)
                data.AddItemVariant(0, rider, extra, false, true, false);
        }
        if (variant != PlayerSaveData.DefaultVariantId)
        {
            EventBus.Broadcast(GoalSlotManager.GoalProgressEvent, OutfitGoal, 1.0f, OutfitGoalQualifier);
            EventBus.Broadcast(GoalSlotManager.GoalProgressEvent, OutfitGoal, 1.0f, string.Empty);
        }
        else
        {
            SpendRankTokens(rider);
        }
        string model = ModelPresenter.CurrentModelName;
        if (cost != null)
        {
            string currency = cost.key ?? string.Empty;
            int amount = cost.secondAmount > 0 ? cost.GetDiscountedAmount() : cost.firstAmount;
            if (!hadRider)
            {
                EventBus.Broadcast(ItemAcquiredEvent, rider, PurchaseAcquisition, 1, RiderItemKind, model);
                EventBus.Broadcast(CurrencySpentEvent, currency, PurchaseSpendReason, amount, rider, model);
            }
            else
            {
                EventBus.Broadcast(CurrencySpentEvent, currency, PurchaseSpendReason, amount, rider + ItemSeparator + variant, model);
            }
        }
        EventBus.Broadcast(ItemAcquiredEvent, rider + ItemSeparator + variant, UnlockAcquisition, 1, RiderItemKind, model);
        SaveManager.Save();
        SelectRider();
        EventBus.Broadcast(RiderUnlockedEvent, rider);
        ShowUnlockedPopup(bonus);
    }

    public void SpendRankTokens(string riderId)
    {
        PlayerSaveData data = SaveManager.Data;
        int tokenCost = Services.TokenCost(riderId);
        if (tokenCost <= 0 || data.rankTokens <= 0)
            return;
        int spent = tokenCost;
        if (tokenCost < data.rankTokens)
        {
            data.rankTokens -= tokenCost;
        }
        else
        {
            spent = data.rankTokens;
            data.rankTokens = 0;
        }
        EventBus.Broadcast(CurrencySpentEvent, TokenCurrency, TokenSpendReason, spent, riderId, ModelPresenter.CurrentModelName);
    }

    void ShowUnlockedPopup(bool bonus)
    {
        if (!PopupManager.Exists || bonus)
            return;
        DefinitionEntry definition = CurrentDefinition;
        string variant = GetCurrentVariant();
        bool basic = variant == PlayerSaveData.DefaultVariantId;
        string nameKey = definition != null ? definition.nameKey : CurrentRiderId;
        string title = basic ? nameKey : OutfitKey(nameKey, variant);
        string message = basic ? RiderUnlockedMessage : OutfitUnlockedMessage;
        PopupManager.Instance.Show(Services.UnlockedRequest(title, message, definition, variant));
    }
}
