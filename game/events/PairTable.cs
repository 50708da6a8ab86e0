using System.Collections.Generic;

public sealed class PairTable
{
    public string Key;
    public Dictionary<string, CatalogPair> Pairs = new Dictionary<string, CatalogPair>();
}
