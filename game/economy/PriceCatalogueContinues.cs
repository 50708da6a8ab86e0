using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The continue prices: the n-th paid continue of a race costs the n-th entry,
// later ones the last. Read from their document the first time one is asked.
public sealed partial class PriceCatalogue
{
    public const string ContinuePricesKey = "continue_prices";

    List<Cost> continuePrices;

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
            continuePrices = ReadContinuePrices();
        if (continuePrices.Count == 0)
            return null;
        if (index < 0)
            index = 0;
        return continuePrices[System.Math.Min(index, continuePrices.Count - 1)];
    }

    static List<Cost> ReadContinuePrices()
    {
        var prices = new List<Cost>();
        var entries = DataDocument.Read(ContinuePricesKey) as JArray;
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
