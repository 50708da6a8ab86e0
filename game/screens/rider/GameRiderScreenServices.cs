using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The rider screen's services as the game answers them: prices from the
// price catalogue (the rider's key, "<rider>_<variant>" for an outfit),
// tokens and the special rider from the configuration, the required rank
// from the rank unlock table, models through the asset-bundle loader.
public sealed class GameRiderScreenServices : IRiderScreenServices
{
    public const string TokenCostKeyPrefix = "rider_tokens_";
    public const string SpecialRiderKey = "special_rider";
    public const string LinkKey = "rider_link";
    public const int ModelPoseMode = 2;
    public const int MenuPreviewLevel = 1;
    public const int MaxRank = 100;

    public Cost Price(string riderId, string variantId)
    {
        string key = variantId == PlayerSaveData.DefaultVariantId ? riderId : riderId + "_" + variantId;
        return PriceCatalogue.Instance.FindCost(key);
    }

    public int TokenCost(string riderId)
    {
        int cost;
        GameConfig.TryGetInt(TokenCostKeyPrefix + riderId, out cost, 0);
        return cost;
    }

    // The first rank whose unlocks list the rider; 0 when none does.
    public int RequiredRank(string riderId)
    {
        for (int rank = 0; rank < MaxRank; ++rank)
        {
            IList<string> unlocks = PriceCatalogue.Instance.GetRankUnlocks(0, rank);
            if (unlocks == null)
                break;
            if (unlocks.Contains(riderId))
                return rank;
        }
        return 0;
    }

    public int PlayerLevel { get { return SaveManager.Data.rank; } }
    public string SpecialRiderId { get { return GameConfig.GetString(SpecialRiderKey); } }
    public string LinkAddress { get { return GameConfig.GetString(LinkKey); } }

    // The shop keeps no list of granted riders yet.
    public bool IsGrantedRider(string riderId)
    {
        return false;
    }

    public string Localize(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    // The carousel's places are the prefab's, each named by its rider: each
    // becomes an item whose payload is that rider's id. Once: a filled
    // carousel keeps its items.
    public void FillCarousel(ItemCarousel carousel)
    {
        if (carousel == null || carousel.items.Count > 0)
            return;
        var places = new List<Transform>();
        foreach (Transform place in carousel.transform)
            places.Add(place);
        foreach (Transform place in places)
            carousel.AddItem(place, place.name);
    }

    public IEnumerator LoadModel(string riderId, string variantId, Transform parent, GameObject current, Action<GameObject> loaded)
    {
        return AssetBundleLoader.CreateDisplayModelRoutine(0, riderId, variantId, parent, current, loaded, ModelPoseMode);
    }

    public void ReleaseModels()
    {
        AssetBundleLoader.UnloadBundlesAtOrBelow(MenuPreviewLevel);
    }

    public PopupDescriptor UnlockedRequest(string titleKey, string message, DefinitionEntry definition, string variantId)
    {
        var characters = new List<RiderUnlockedGOPopup.CharacterSettings>
        {
            new RiderUnlockedGOPopup.CharacterSettings(definition, variantId, string.Empty),
        };
        return new RiderUnlockedPopupRequest(characters, titleKey, message, null, false);
    }

    public PopupDescriptor ConfirmUnlockRequest(string titleKey, string message, DefinitionEntry definition)
    {
        return RiderUnlockedPopupRequest.ForRider(titleKey, message, true, definition, true);
    }

    public PopupDescriptor HowToUnlockRequest()
    {
        return new MenuPopupRequest("HowToUnlock");
    }

    public PopupDescriptor LinkRequest(string address)
    {
        return new MenuPopupRequest("Link", address, false);
    }

    public PopupDescriptor RiderInfoRequest(string riderId, string text)
    {
        return new MenuPopupRequest("RiderInfo", riderId, text);
    }

    public void CheckSecondSelection(string selectionName)
    {
        LoadoutCheck.CheckSecondSelection(selectionName, true);
    }
}
