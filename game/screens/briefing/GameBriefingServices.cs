using System;
using OrvexEngine;

// The race briefing's roster, shop and model loading in the game: names,
// pictures and prices from the data tables and the price catalogue, the
// shop and purchase popups of the menus, models through the bundle loader on
// the scheduler's first channel. A rider without a portrait picture is named
// once and the panel goes on without it.
public sealed class GameBriefingServices : IBriefingServices
{
    public const string SpecialOfferKeyPrefix = "briefing_special_offer_";
    public const string LockedEntryKey = "map_entry_locked";
    public const int ModelChannel = 0;

    static DefinitionEntry Entry(int table, string id)
    {
        GameDataTables tables = GameDataTables.Instance;
        return tables != null && id != null ? tables.TryGetEntry(table, id) : null;
    }

    public string EntryNameKey(int table, string id)
    {
        DefinitionEntry entry = Entry(table, id);
        return entry != null && !string.IsNullOrEmpty(entry.nameKey) ? entry.nameKey : id;
    }

    public string EntryDescription(string textKey, int table, string id)
    {
        return string.IsNullOrEmpty(textKey) ? string.Empty : LocalizationStringTable.Instance.GetString(textKey);
    }

    public int Price(int table, string id)
    {
        PriceCatalogue prices = PriceCatalogue.Instance;
        if (prices == null)
            return 0;
        return table == 1 ? prices.GetTableB(id) : prices.GetTableA(id);
    }

    public Cost PurchaseCost(int table, string id)
    {
        return new Cost(Price(table, id), 0, null);
    }

    public string SpecialOfferId(int table)
    {
        string id;
        GameConfig.TryGetString(SpecialOfferKeyPrefix + table, out id, null);
        return string.IsNullOrEmpty(id) ? null : id;
    }

    public PopupDescriptor PurchaseRequest(int table, string id, bool withBonus)
    {
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        return new MenuPopupRequest(ShopScreen.ConfirmPrefab, strings.GetString(ShopScreen.ConfirmTitleKey),
                                    strings.GetString(EntryNameKey(table, id)), 1, PurchaseCost(table, id), withBonus);
    }

    public PopupDescriptor SpecialOfferRequest()
    {
        return new MenuPanelRequestF();
    }

    public PopupDescriptor LockedEntryRequest(int table, string id)
    {
        IRaceLaunchServices launch = RaceLaunchServices.Current;
        return launch != null ? launch.LockedItemRequest(id) : ScreenPopups.Message(ScreenPopups.Localized(LockedEntryKey));
    }

    // The shop opens at the section the briefing asks for.
    public PopupDescriptor ShopRequest(string section)
    {
        ShopScreen.RequestedSection = section;
        Debug.Log("GameBriefingServices: the shop opens at " + section);
        return new ShopPopupRequest();
    }

    // The menus hold no points popup.
    public PopupDescriptor PointsRequest()
    {
        return null;
    }

    // A rider's portrait is its picture's key; other ids have none.
    public string RiderPortraitName(string id)
    {
        DefinitionEntry entry = Entry(0, id);
        return entry != null && !string.IsNullOrEmpty(entry.imageKey) ? entry.imageKey : null;
    }

    public void LoadEntryModel(int table, string id, Transform parent, GameObject current, Action<GameObject> loaded)
    {
        if (!AssetBundleLoader.Exists || !CoroutineScheduler.Exists)
        {
            Debug.LogError("GameBriefingServices: no model loader for " + id);
            return;
        }
        CoroutineScheduler.Instance.Enqueue(AssetBundleLoader.Instance.CreateLoadRoutine(table, id, PlayerSaveData.DefaultVariantId,
                                                                                          parent, current, loaded, 1), ModelChannel);
    }
}
