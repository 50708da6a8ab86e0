using System;
using System.Collections;
using OrvexEngine;

// What the rider screen asks of the price catalogue, the rank table, the
// model loading and the popups. `GameRiderScreenServices` answers from the
// game; tests put a stand-in in `RiderScreenServices.Current`.
public interface IRiderScreenServices
{
    // The catalogue's price of a rider's variant; null when not sold.
    Cost Price(string riderId, string variantId);
    // Rank-skip tokens the rider costs; 0 when not listed.
    int TokenCost(string riderId);
    int RequiredRank(string riderId);
    int PlayerLevel { get; }
    // The configured rider that is only obtained another way.
    string SpecialRiderId { get; }
    string LinkAddress { get; }
    // The rider is in the shop's list of riders granted with a purchase.
    bool IsGrantedRider(string riderId);
    string Localize(string key);

    void FillCarousel(ItemCarousel carousel);
    // Loads the rider's model under the parent (the current one replaced)
    // and calls back with it; no call back when there is no model.
    IEnumerator LoadModel(string riderId, string variantId, Transform parent, GameObject current, Action<GameObject> loaded);
    void ReleaseModels();

    PopupDescriptor UnlockedRequest(string titleKey, string message, DefinitionEntry definition, string variantId);
    PopupDescriptor ConfirmUnlockRequest(string titleKey, string message, DefinitionEntry definition);
    PopupDescriptor HowToUnlockRequest();
    PopupDescriptor LinkRequest(string address);
    PopupDescriptor RiderInfoRequest(string riderId, string text);
    void CheckSecondSelection(string selectionName);
}
