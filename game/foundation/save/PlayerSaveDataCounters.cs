using System.Collections.Generic;

// Named views of saved values the ownable catalogue grants into. The names
// are the grants'; the saved fields keep their places in the save.
public sealed partial class PlayerSaveData
{
    public List<string> OwnedEntryIds
    {
        get { return ownedCatalogIds; }
    }

    public int CounterC
    {
        get { return valueI; }
        set { valueI = value; }
    }

    public int CounterD
    {
        get { return valueJ; }
        set { valueJ = value; }
    }

    public int CounterE
    {
        get { return valueK; }
        set { valueK = value; }
    }

    // Counter-A grants count twice while it is set.
    public bool DoubleCounterA
    {
        get { return flagD; }
        set { flagD = value; }
    }
}
