using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The shop's offers, read from "shop_offers" with the items on sale
// ([ { "id": "<offer id>", "group": "<section>", "enabled": bool,
// "price": "<price id>", "riders": [ "<rider id>", ... ], "featured": bool },
// ... ]); the last featured one is the featured offer.
public sealed partial class ShopPurchasableManager
{
    public const string OffersDocumentKey = "shop_offers";

    // Offers without an id are left out; a root that is not a list adds none.
    public void LoadOffers(JToken root)
    {
        offers.Clear();
        featuredOfferId = null;
        foreach (KeyValuePair<string, JObject> entry in DataDocument.ListEntries(root))
        {
            string id = entry.Key;
            JObject fields = entry.Value;
            var offer = new ShopOffer
            {
                id = id,
                group = DataDocument.ToText(fields["group"]) ?? string.Empty,
                enabled = !IsFalse(fields["enabled"]),
                priceId = DataDocument.ToText(fields["price"]) ?? string.Empty,
            };
            var riders = fields["riders"] as JArray;
            if (riders != null)
                foreach (JToken rider in riders)
                    if (rider.Type == JTokenType.String)
                        offer.riderIds.Add((string)rider);
            if (fields["featured"] != null && fields["featured"].Type == JTokenType.Boolean && (bool)fields["featured"])
                featuredOfferId = id;
            offers.Add(offer);
        }
    }

    // Whether the store product an offer is sold as gives what the offer
    // names: the store's table lists the product, it gives something, and
    // it gives each of the offer's riders, each a rider the game knows. An
    // offer that fails is not sold: its payment would buy what nobody grants.
    public bool CanGrantOffer(ShopOffer offer, string productId)
    {
        string reason = WhyNotGranted(offer, productId);
        if (reason == null)
            return true;
        OrvexEngine.Debug.LogError("Shop: the offer " + (offer != null ? offer.id : "(none)") + " is not sold: " + reason);
        return false;
    }

    string WhyNotGranted(ShopOffer offer, string productId)
    {
        if (offer == null || string.IsNullOrEmpty(productId))
            return "it is not a store product";
        LoadStoreProducts(DataDocument.Read(StoreProductsKey), storeProducts);
        int index = storeProducts.FindIndex(p => p.id == productId);
        if (index < 0)
            return "its product " + productId + " gives nothing here";
        StoreProduct product = storeProducts[index];
        if (product.first <= 0 && product.second <= 0 && product.riders.Count == 0)
            return "its product " + productId + " gives nothing";
        foreach (string rider in offer.riderIds)
            if (!product.riders.Contains(rider))
                return "its product " + productId + " does not give " + rider;
        IGameDataTables tables = FoundationServices.DataTables;
        foreach (string rider in product.riders)
            if (tables == null || tables.TryGetEntryId(0, rider) == null)
                return rider + " is no rider of the game";
        return null;
    }

    static bool IsFalse(JToken token)
    {
        return token != null && token.Type == JTokenType.Boolean && !(bool)token;
    }
}
