using System;
using System.Collections.Generic;

// One item the player owns, with its unlocked variants.
public sealed partial class OwnedItemRecord
{
    public string id;
    public List<string> variants = new List<string>();
    public string selectedVariant;
    public List<string> extraIds = new List<string>();
    public int[] levels = new int[3];
    public string createdText;
    public string note = string.Empty;
    public bool owned;
    public bool unlocked;
    public int count;
    public DateTime created;

    public OwnedItemRecord()
    {
        created = GameClock.Now();
        createdText = SaveDates.Format(created);
    }

    public OwnedItemRecord(string id, bool markOwned)
    {
        this.id = id;
        created = GameClock.Now();
        createdText = SaveDates.Format(created);
        owned = owned || markOwned;
    }

    public void SetCount(int value)
    {
        count = Math.Max(0, value);
        if (count > 0)
            unlocked = true;
    }

    // An item neither owned nor unlocked becomes owned on first look.
    public bool IsAvailable()
    {
        if (!owned && !unlocked)
            owned = true;
        return owned;
    }
}
