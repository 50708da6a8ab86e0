using System;
using System.Collections.Generic;

// Identifiers on cooldown until a wall-clock moment, for this run of the
// game only. The local clock is the only time base.
public class CooldownRegistry
{
    static readonly List<CooldownRegistry> entries;

    // The clock the registry reads; the local time unless a test sets one.
    public static Func<DateTime> Now = () => DateTime.Now;

    public string id;
    public DateTime expiresAt;

    static CooldownRegistry()
    {
        entries = new List<CooldownRegistry>();
    }

    public CooldownRegistry(DateTime expiresAt, string id)
    {
        this.expiresAt = expiresAt;
        this.id = id;
    }

    public static void Add(string id, int seconds)
    {
        if (seconds <= 0)
            return;
        entries.Add(new CooldownRegistry(Now().AddSeconds(seconds), id));
    }

    public static void Prune()
    {
        for (int i = entries.Count - 1; i >= 0; --i)
        {
            if (IsExpired(entries[i].expiresAt))
                entries.RemoveAt(i);
        }
    }

    public static bool IsReady(string id)
    {
        foreach (CooldownRegistry entry in entries)
        {
            if (string.Equals(entry.id, id, StringComparison.Ordinal))
                return IsExpired(entry.expiresAt);
        }
        return true;
    }

    public static bool IsExpired(DateTime moment)
    {
        return moment <= Now();
    }

    public static void Clear()
    {
        entries.Clear();
    }
}
