using OrvexEngine;

// A rider card's needs as the game answers them: the point price from the
// price catalogue's first table, the purchase cost and the unlocked popup as
// the rider screens give them, the bundle question as the rider screens'
// purchase popup with the bonus outfits, and a failed purchase through the
// purchase coordinator.
public sealed class GameRiderCardServices : IRiderCardServices
{
    public int Price(string riderId)
    {
        return PriceCatalogue.Instance.GetTableA(riderId);
    }

    public Cost PurchaseCost(string riderId, string variant)
    {
        return RiderScreenServices.Current.Price(riderId, variant);
    }

    public PopupDescriptor UnlockedRequest(DefinitionEntry rider, string variant, string title, string message)
    {
        return RiderScreenServices.Current.UnlockedRequest(title, message, rider, variant);
    }

    public PopupDescriptor BundleRequest(DefinitionEntry rider, string message)
    {
        if (rider == null)
            return null;
        return RiderUnlockedPopupRequest.ForRider(rider.nameKey, message, true, rider, true);
    }

    // A shortfall offers the missing currency; nothing was taken.
    public void PurchaseFailed(PriceTag tag, bool secondShort)
    {
        PurchaseCoordinator.ReportShortfall(tag, secondShort);
    }
}
