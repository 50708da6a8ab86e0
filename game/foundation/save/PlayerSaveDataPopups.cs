using System;
using System.Collections.Generic;

// Named views of the saved values the popups read and grant into; the saved
// fields keep their places in the save.
public sealed partial class PlayerSaveData
{
    // Mystery boxes in stock, by box type.
    public int BoxesOfTypeZero
    {
        get { return CounterC; }
        set { CounterC = value; }
    }

    public int BoxesOfTypeOne
    {
        get { return CounterD; }
        set { CounterD = value; }
    }

    public int ThirdBalance
    {
        get { return CounterE; }
        set { CounterE = value; }
    }

    // Ids of the content the player unlocked, duplicates kept.
    public List<string> UnlockedContentIds
    {
        get { return stringListE; }
    }

    // When the last rewarded video paid out (universal time).
    public DateTime LastVideoRewardTime
    {
        get { return dateC; }
        set { dateC = value; }
    }

    public int VideoRewardCounter
    {
        get { return valueB; }
        set { valueB = value; }
    }
}
