using System.Collections.Generic;

// The two price tables the mission table fills: the first lists item ids,
// the second price ids, each with an amount (the value an already owned
// reward item converts to).
public sealed partial class PriceCatalogue
{
    static PriceCatalogue instance;

    readonly Dictionary<string, int> tableA = new Dictionary<string, int>();
    readonly Dictionary<string, int> tableB = new Dictionary<string, int>();

    public static PriceCatalogue Instance
    {
        get
        {
            if (instance == null)
                instance = new PriceCatalogue();
            return instance;
        }
    }

    public static void Reset()
    {
        instance = null;
    }

    public void ClearTableA()
    {
        tableA.Clear();
    }

    public void AddToTableA(string id, int amount)
    {
        if (id != null)
            tableA[id] = amount;
    }

    public void ClearTableB()
    {
        tableB.Clear();
    }

    public void AddToTableB(string id, int amount)
    {
        if (id != null)
            tableB[id] = amount;
    }

    // What a first-category item converts to: its own entry in table A,
    // else the entry of its price id; 0 when neither is listed.
    public int GetItemConversion(string itemId, string priceId)
    {
        int amount;
        if (itemId != null && tableA.TryGetValue(itemId, out amount))
            return amount;
        return GetTableA(priceId);
    }

    // What a second-category item converts to; 0 when not listed.
    public int GetSecondaryConversion(string itemId)
    {
        return GetTableB(itemId);
    }

    public int GetTableA(string id)
    {
        int amount;
        return id != null && tableA.TryGetValue(id, out amount) ? amount : 0;
    }

    public int GetTableB(string id)
    {
        int amount;
        return id != null && tableB.TryGetValue(id, out amount) ? amount : 0;
    }
}
