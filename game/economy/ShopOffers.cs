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

    static bool IsFalse(JToken token)
    {
        return token != null && token.Type == JTokenType.Boolean && !(bool)token;
    }
}
