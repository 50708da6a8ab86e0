using System;
using System.Collections.Generic;
using Newtonsoft.Json;

// The record's members by the names the levels, shop and ability code use.
// They read and write the saved fields; none of them is saved twice.
public sealed partial class OwnedItemRecord
{
    // The alternate slot list of the item's definition fills its slots.
    public bool UseAlternateSlots;

    // The date text last turned into the cached date; empty after a load so
    // the first read parses the saved text.
    [JsonIgnore]
    public string ParsedDateText = string.Empty;

    [JsonIgnore]
    public string Id
    {
        get { return id; }
        set { id = value; }
    }

    [JsonIgnore]
    public List<string> UnlockedVariants
    {
        get { return variants; }
    }

    [JsonIgnore]
    public string SelectedVariant
    {
        get { return selectedVariant; }
        set { selectedVariant = value; }
    }

    [JsonIgnore]
    public List<string> OtherIds
    {
        get { return extraIds; }
    }

    [JsonIgnore]
    public int[] Levels
    {
        get { return levels; }
    }

    [JsonIgnore]
    public string DateText
    {
        get { return createdText; }
        set { createdText = value; }
    }

    [JsonIgnore]
    public bool Owned
    {
        get { return owned; }
    }

    // The record has ever had a positive count.
    [JsonIgnore]
    public bool Counted
    {
        get { return unlocked; }
    }

    [JsonIgnore]
    public int Count
    {
        get { return count; }
    }

    // A record neither owned nor ever counted becomes owned at this call.
    public bool IsOwned()
    {
        return IsAvailable();
    }

    // An owned record stays owned.
    public void SetOwned(bool value)
    {
        owned = owned || value;
    }

    // The date of the text; the text is parsed again only when it changed.
    // A text that does not parse reads as now.
    public DateTime GetDate()
    {
        if (!string.Equals(createdText, ParsedDateText, StringComparison.Ordinal))
        {
            ParsedDateText = createdText;
            DateTime parsed;
            created = createdText != null && SaveDates.TryParse(createdText, out parsed) ? parsed : GameClock.Now();
        }
        return created;
    }

    public void SetDate(DateTime date)
    {
        createdText = SaveDates.Format(date);
        created = date;
    }
}
