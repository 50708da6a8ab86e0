using OrvexEngine;

// What a rider card needs of the shop and the rider screens: the prices,
// the popups of an unlock and of a bundle purchase, and the handling of a
// failed purchase. By default the game answers (GameRiderCardServices);
// emptied, a card shows its rider and looks, and buying is not offered (no
// price is known).
public interface IRiderCardServices
{
    // The coin price the point total is compared with.
    int Price(string riderId);
    // The catalogue price of a variant of the rider (rank-aware).
    Cost PurchaseCost(string riderId, string variant);
    PopupDescriptor UnlockedRequest(DefinitionEntry rider, string variant, string title, string message);
    // Asks to buy the rider with its bonus outfits; accepted means buy.
    PopupDescriptor BundleRequest(DefinitionEntry rider, string message);
    void PurchaseFailed(PriceTag tag, bool secondShort);
}
