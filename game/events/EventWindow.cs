using System;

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
