using System.Globalization;
using OrvexEngine;

// What the rider screen shows of the current rider: its texts, its outfit
// buttons and the one action that fits what the player owns.
public partial class RiderSelectScreen
{
    public const string OutfitKeyMarker = "_name";
    public const string OutfitKeySeparator = "_";
    public const string RankPlaceholder = "{rank}";
    public const string TokensPlaceholder = "{tokens}";
    public const string TokenCostPlaceholder = "{cost}";
    public const string RiderPlaceholder = "{rider}";
    public const string RankLockKey = "rider_rank_lock";
    public const string TokensKey = "rider_tokens";
    public const string BuyRiderFirstKey = "rider_buy_first";
    public const string OwnedOutfitKey = "rider_outfit_owned";

    public static DefinitionEntry CurrentDefinition
    {
        get { return CurrentRiderId != null ? GameDataTables.Instance.TryGetEntry(0, CurrentRiderId) : null; }
    }

    // The outfit last looked at, else the rider's first.
    public static string GetCurrentVariant()
    {
        string variant;
        if (CurrentRiderId != null && LastVariantByRider.TryGetValue(CurrentRiderId, out variant) && variant != null)
            return variant;
        DefinitionEntry definition = CurrentDefinition;
        return definition != null ? definition.FirstVariantId : PlayerSaveData.DefaultVariantId;
    }

    public static int IndexOfVariant(DefinitionEntry definition, string variantId)
    {
        return definition != null ? definition.VariantIds.IndexOf(variantId) : -1;
    }

    // One card per rider of the game data, in the table's order; the cards
    // pass no choice back, so the row gets no callbacks.
    void FillRiderCards()
    {
        if (riderCards != null && GameDataTables.Instance != null)
            riderCards.Fill(GameDataTables.Instance.GetTableEntries(0), null, null, null);
    }

    // A card refreshes itself on an unlock only: a rider selected (a trial
    // bought selects it) or the view refreshed refreshes them all, so that
    // none still reads "Locked" for a rider held with tokens.
    void RefreshRiderCards()
    {
        if (riderCards == null)
            return;
        foreach (RiderItemView card in riderCards.views)
        {
            if (card != null && card.rider != null)
                card.Refresh();
        }
    }

    public void Refresh(bool applyRequested)
    {
        DefinitionEntry definition = CurrentDefinition;
        RefreshDetails(definition);
        CurrentVariantId = GetCurrentVariant();
        EventBus.Broadcast(RiderViewRefreshedEvent);
        RefreshRiderCards();
        string variant = GetCurrentVariant();
        if (applyRequested && !string.IsNullOrEmpty(RequestedVariantId))
            LastVariantByRider[CurrentRiderId] = RequestedVariantId;
        int index = IndexOfVariant(definition, variant);
        string nameKey = definition != null ? definition.nameKey : CurrentRiderId;
        string riderName = Services.Localize(nameKey) ?? string.Empty;
        if (nameText != null)
            nameText.Key = riderName.ToUpper(CultureInfo.InvariantCulture);
        if (descriptionText != null)
            descriptionText.Key = (Services.Localize(OutfitKey(nameKey, variant)) ?? string.Empty).ToUpper(CultureInfo.InvariantCulture);
        if (riderSprite != null && definition != null && definition.iconName != null)
            riderSprite.SetSprite(definition.iconName);
        RefreshVariantButtons(definition, index);
        RefreshButtons(CurrentRiderId, variant, riderName);
    }

    // The part of the name key before the marker, the separator and the outfit id.
    public static string OutfitKey(string nameKey, string variant)
    {
        return RiderUnlockedPopupRequest.NameStem(nameKey) + OutfitKeySeparator + (variant ?? string.Empty).ToLowerInvariant();
    }

    void RefreshVariantButtons(DefinitionEntry definition, int selectedIndex)
    {
        if (variantRoot != null)
            variantRoot.SetActive(true);
        int count = definition != null ? definition.VariantIds.Count : 0;
        for (int i = 0; i < variantButtons.Count; ++i)
        {
            if (variantButtons[i] != null)
                variantButtons[i].gameObject.SetActive(i < count && definition.FindVariantFile(definition.VariantIds[i]) != null);
        }
        for (int i = 0; i < variantHighlights.Count; ++i)
        {
            if (variantHighlights[i] != null)
                variantHighlights[i].SetActive(i == selectedIndex);
        }
    }

    public void RefreshButtons(string riderId, string variantId, string riderName)
    {
        foreach (Object part in new Object[] { buyGroup, selectedMarker, selectButton, tokensShortGroup, tokensOkGroup,
                                               outfitInfoGroup, linkButton, infoButton, rankLockGroup, confirmUnlockButton })
            SetShown(part, false);
        PlayerSaveData data = SaveManager.Data;
        bool ownsRider = data.HasItemVariant(0, riderId, PlayerSaveData.DefaultVariantId);
        bool ownsVariant = data.HasItemVariant(0, riderId, variantId);
        DefinitionEntry definition = CurrentDefinition;
        bool special = definition != null && definition.FindVariantFile(variantId) != null;
        OwnedItemRecord selected = data.GetSelectedItem(0);
        bool isSelected = data.GetSelectedItemId(0) == riderId && selected != null && selected.selectedVariant == variantId;
        if (variantId == PlayerSaveData.DefaultVariantId)
            RefreshDefaultOutfit(riderId, ownsRider, isSelected);
        else
            RefreshOtherOutfit(riderId, ownsRider, ownsVariant, special, isSelected, riderName);
    }

    void RefreshDefaultOutfit(string riderId, bool ownsRider, bool isSelected)
    {
        if (ownsRider)
        {
            SetShown(isSelected ? (Object)selectedMarker : selectButton, true);
            return;
        }
        int tokenCost = Services.TokenCost(riderId);
        int tokens = SaveManager.Data.rankTokens;
        if (tokenCost >= 1)
        {
            bool enough = tokens >= tokenCost;
            SetShown(enough ? tokensOkGroup : tokensShortGroup, true);
            LocalizedTextMesh text = enough ? tokensOkText : tokensShortText;
            if (text != null)
                text.Key = Replace(Services.Localize(TokensKey), TokensPlaceholder, PlayerNumbers.Whole(tokens), TokenCostPlaceholder,
                                   PlayerNumbers.Whole(tokenCost));
            return;
        }
        int requiredRank = Services.RequiredRank(riderId);
        if (riderId == Services.SpecialRiderId)
        {
            SetShown(infoButton, true);
        }
        else if (Services.PlayerLevel < requiredRank)
        {
            SetShown(rankLockGroup, true);
            SetShown(confirmUnlockButton, true);
            if (rankLockText != null)
                rankLockText.Key = Replace(Services.Localize(RankLockKey), RankPlaceholder, PlayerNumbers.Whole(requiredRank), null, null);
        }
        else
        {
            ShowBuy(Services.Price(riderId, PlayerSaveData.DefaultVariantId), IsGrantedRider(riderId));
        }
    }

    void RefreshOtherOutfit(string riderId, bool ownsRider, bool ownsVariant, bool special, bool isSelected, string riderName)
    {
        if (ownsVariant)
        {
            if (ownsRider)
            {
                SetShown(isSelected ? (Object)selectedMarker : selectButton, true);
                return;
            }
            ShowOutfitInfo(null, true, OwnedOutfitKey, riderName);
            return;
        }
        if (!special)
            SetShown(linkButton, true);
        else if (ownsRider)
            ShowBuy(Services.Price(riderId, PlayerSaveData.DefaultVariantId), false);
        else
            ShowOutfitInfo(Services.Price(riderId, PlayerSaveData.DefaultVariantId), false, BuyRiderFirstKey, riderName);
    }

    void ShowBuy(Cost cost, bool granted)
    {
        SetShown(buyGroup, true);
        if (buyButton != null)
            buyButton.SetCost(cost);
        SetShown(grantedBadge, granted);
    }

    void ShowOutfitInfo(Cost riderPrice, bool owned, string key, string riderName)
    {
        SetShown(outfitInfoGroup, true);
        if (outfitPriceTag != null)
        {
            outfitPriceTag.gameObject.SetActive(riderPrice != null);
            if (riderPrice != null)
                outfitPriceTag.SetCost(riderPrice);
        }
        SetShown(outfitOwnedMark, owned);
        if (outfitInfoText != null)
            outfitInfoText.Key = Replace(Services.Localize(key), RiderPlaceholder, riderName, null, null);
    }

    static string Replace(string text, string first, string firstValue, string second, string secondValue)
    {
        text = text ?? string.Empty;
        text = text.Replace(first, firstValue ?? string.Empty);
        if (second != null)
            text = text.Replace(second, secondValue ?? string.Empty);
        return text;
    }

    public static bool IsGrantedRider(string riderId)
    {
        return Services.IsGrantedRider(riderId);
    }
}
