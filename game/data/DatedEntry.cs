using System;

// A record carrying a date; lists of them sort from the earliest entry.
public class DatedEntry
{
    public DateTime date;

    // A missing entry sorts before every present one.
    public static int CompareByDate(DatedEntry a, DatedEntry b)
    {
        if (a == null || b == null)
            return (a == null ? 0 : 1) - (b == null ? 0 : 1);
        return a.date.CompareTo(b.date);
    }
}
