using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The continue prices (the n-th paid continue of a race costs the n-th entry,
// later ones the last) and the shop products' prices by key. Each list is
// read from its document the first time it is asked.
public sealed partial class PriceCatalogue
{
    public const string ContinuePricesKey = "continue_prices";
    public const string ProductPricesKey = "product_prices";

    List<Cost> continuePrices;
    List<Cost> productPrices;

    public void SetProductPrices(IEnumerable<Cost> prices)
    {
        productPrices = prices != null ? new List<Cost>(prices) : null;
    }

    // The deal under the key, else the first listed product price under
    // it; null when none is.
    public Cost FindCost(string key)
    {
        Cost deal = deals.Find(cost => string.Equals(cost.key, key, System.StringComparison.Ordinal));
        if (deal != null)
            return deal;
        if (productPrices == null)
            productPrices = ReadPrices(ProductPricesKey);
        return productPrices.Find(cost => string.Equals(cost.key, key, System.StringComparison.Ordinal));
    }

    // Replaces the list (null reads the document again on the next ask).
    public void SetContinuePrices(IEnumerable<Cost> prices)
    {
        continuePrices = prices != null ? new List<Cost>(prices) : null;
    }

    // The price of paid continue number index (clamped into the list); null
    // when no prices are listed.
    public Cost GetContinuePrice(int index)
    {
        if (continuePrices == null)
            continuePrices = ReadPrices(ContinuePricesKey);
        if (continuePrices.Count == 0)
            return null;
        if (index < 0)
            index = 0;
        return continuePrices[System.Math.Min(index, continuePrices.Count - 1)];
    }

    static List<Cost> ReadPrices(string documentKey)
    {
        var prices = new List<Cost>();
        var entries = DataDocument.Read(documentKey) as JArray;
        if (entries == null)
            return prices;
        foreach (JToken entry in entries)
        {
            var fields = entry as JObject;
            if (fields == null)
                continue;
            prices.Add(new Cost(DataDocument.ToInt(fields["first"]), DataDocument.ToInt(fields["second"]),
                                DataDocument.ToText(fields["key"])));
        }
        return prices;
    }
}
