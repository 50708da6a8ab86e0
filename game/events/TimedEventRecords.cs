using System;
using System.Collections.Generic;

// The records of the timed event document; made only by its parser.
public sealed class CatalogPair
{
    public string Key;
    public string Value;
}

public sealed class PairTable
{
    public string Key;
    public Dictionary<string, CatalogPair> Pairs = new Dictionary<string, CatalogPair>();
}

public sealed class ValueRange
{
    public string Name;
    public int Min;
    public int Max;
}

public sealed class RangeTable
{
    public string Key;
    public ValueRange[] Ranges;
}

public sealed class EventWindow
{
    public string Id;
    public DateTime Start;
    public DateTime End;
    public string Detail;
    public string RangeTableKey;

    // Open after its start and up to its end, both in universal time.
    public bool IsActiveAt(DateTime now)
    {
        return Start < now && !(now > End);
    }
}

// A player's result in one timed event.
public sealed class EventScore
{
    public string WindowId;
    public int Value;
}
