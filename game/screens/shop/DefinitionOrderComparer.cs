using System.Collections.Generic;

// The shop's order of definitions: ascending sortOrder.
public sealed class DefinitionOrderComparer : IComparer<DefinitionEntry>
{
    public int Compare(DefinitionEntry a, DefinitionEntry b)
    {
        return a.sortOrder - b.sortOrder;
    }
}
