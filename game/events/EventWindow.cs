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

    // The string table's key of a game's own event's name.
    public const string NameKeyPrefix = "timed_event_name_";

    // The event's name: the string table's text for the event when it has
    // one (the game's own events, in the player's language), otherwise the
    // detail text as the backend wrote it.
    public string Title()
    {
        string key = NameKeyPrefix + Id;
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        return strings.HasKey(key) ? strings.GetString(key) : Detail ?? string.Empty;
    }
}
