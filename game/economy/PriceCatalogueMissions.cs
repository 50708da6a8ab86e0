using System;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The price of skipping a mission by its difficulty, and the discount that
// every second-currency price is shown and paid with.
public sealed partial class PriceCatalogue
{
    public const string SkipPricesKey = "mission_skip_prices";

    Dictionary<MissionDifficulty, Cost> skipPrices;
    int discountPercent;

    // Kept within 0..100 so a discount never makes a price negative or larger.
    public int DiscountPercent
    {
        get { return discountPercent; }
        set { discountPercent = Math.Max(0, Math.Min(100, value)); }
    }

    public int ApplyDiscount(int amount)
    {
        if (discountPercent == 0 || amount <= 0)
            return amount;
        return (int)Math.Round(amount * (100 - discountPercent) / 100.0, MidpointRounding.AwayFromZero);
    }

    // Replaces the table (null reads the document again on the next ask).
    public void SetDifficultyCosts(IDictionary<MissionDifficulty, Cost> costs)
    {
        skipPrices = costs != null ? new Dictionary<MissionDifficulty, Cost>(costs) : null;
    }

    // The skip price of a mission of that difficulty; null when none is listed.
    public Cost GetDifficultyCost(MissionDifficulty difficulty)
    {
        if (skipPrices == null)
            skipPrices = ReadSkipPrices();
        Cost cost;
        return skipPrices.TryGetValue(difficulty, out cost) ? cost : null;
    }

    static Dictionary<MissionDifficulty, Cost> ReadSkipPrices()
    {
        var prices = new Dictionary<MissionDifficulty, Cost>();
        var entries = DataDocument.Read(SkipPricesKey) as JArray;
        if (entries == null)
            return prices;
        foreach (JToken entry in entries)
        {
            var fields = entry as JObject;
            MissionDifficulty difficulty;
            if (fields == null || !Enum.TryParse(DataDocument.ToText(fields["difficulty"]), out difficulty))
                continue;
            if (!prices.ContainsKey(difficulty))
                prices.Add(difficulty, new Cost(DataDocument.ToInt(fields["first"]), DataDocument.ToInt(fields["second"]),
                                                DataDocument.ToText(fields["key"])));
        }
        return prices;
    }
}
