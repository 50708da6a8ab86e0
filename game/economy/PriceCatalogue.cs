using System.Collections.Generic;

// The two price tables the mission table fills: the first lists item ids,
// the second price ids, each with an amount (the value an already owned
// reward item converts to).
public sealed class PriceCatalogue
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
