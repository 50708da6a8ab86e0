using System;
using OrvexEngine;

// What the race briefing needs of the roster, the shop and the model
// loading; the game's own by default. Without it the panel shows the
// definition and its start button, and no recommendation.
public interface IBriefingServices
{
    string EntryNameKey(int table, string id);
    // The entry's description text for the definition's text key.
    string EntryDescription(string textKey, int table, string id);
    // The price the player's point total is compared with.
    int Price(int table, string id);
    Cost PurchaseCost(int table, string id);
    // The special-offer entry of the table, from the configuration.
    string SpecialOfferId(int table);
    PopupDescriptor PurchaseRequest(int table, string id, bool withBonus);
    PopupDescriptor SpecialOfferRequest();
    PopupDescriptor LockedEntryRequest(int table, string id);
    // The shop popup opened at a section; null when there is no shop.
    PopupDescriptor ShopRequest(string section);
    // Null when the game has no points popup.
    PopupDescriptor PointsRequest();
    // The portrait name of a table-0 rider; null when the id is no rider.
    string RiderPortraitName(string id);
    // Loads the entry's model under the parent; calls back with it.
    void LoadEntryModel(int table, string id, Transform parent, GameObject current, Action<GameObject> loaded);
}
