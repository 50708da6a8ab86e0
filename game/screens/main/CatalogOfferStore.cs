// The offers the player took are entries of the ownable catalogue: taking
// one grants it (its components paid, its id recorded as owned), so an
// offer pays once and is not announced again.
public sealed class CatalogOfferStore : IOfferStore
{
    public void Take(OwnableEntry offer)
    {
        if (offer == null)
            return;
        bool granted = OwnableCatalog.Instance.Grant(offer, true);
        OrvexEngine.Debug.Log("Offers: " + offer.Id + (granted ? " taken" : " was taken before"));
    }
}
