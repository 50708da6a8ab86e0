using System;

// The conflict popup's record: this device's progress and the cloud's, and
// the player's choice (1 keeps this device's progress, anything else takes
// the cloud's).
public sealed class ConflictChoiceData
{
    public const int KeepLocal = 1;
    const string NumberFormat = "N0";

    public readonly int localCounterA, localCounterB, localNotifiedValue;
    public readonly string localProfileText, localSelectedItemId;
    public readonly DateTime localSaveTime;
    public readonly int cloudCounterA, cloudCounterB, cloudNotifiedValue;
    public readonly string cloudProfileText, cloudSelectedItemId;
    public readonly DateTime cloudSaveTime;
    public int choice;
    // The cloud's copy could not be read, or holds values no save can have:
    // the player is always asked.
    public bool cloudUnreadable, cloudDamaged;
    public const string UnreadableText = "could not be read";

    public ConflictChoiceData(int localCounterA, int localCounterB, int localNotifiedValue, string localProfileText,
                              string localSelectedItemId, DateTime localSaveTime, int cloudCounterA, int cloudCounterB,
                              int cloudNotifiedValue, string cloudProfileText, string cloudSelectedItemId,
                              DateTime cloudSaveTime)
    {
        this.localCounterA = localCounterA;
        this.localCounterB = localCounterB;
        this.localNotifiedValue = localNotifiedValue;
        this.localProfileText = localProfileText;
        this.localSelectedItemId = localSelectedItemId;
        this.localSaveTime = localSaveTime;
        this.cloudCounterA = cloudCounterA;
        this.cloudCounterB = cloudCounterB;
        this.cloudNotifiedValue = cloudNotifiedValue;
        this.cloudProfileText = cloudProfileText;
        this.cloudSelectedItemId = cloudSelectedItemId;
        this.cloudSaveTime = cloudSaveTime;
    }

    // The twelve texts the popup shows: this device's six, then the cloud's.
    public string[] DisplayValues()
    {
        return new string[] {
            Number(localCounterA), Number(localCounterB), Number(localNotifiedValue), localProfileText,
            localSelectedItemId, localSaveTime.ToString(), Number(cloudCounterA), Number(cloudCounterB),
            Number(cloudNotifiedValue), cloudProfileText, cloudSelectedItemId, cloudSaveTime.ToString(),
        };
    }

    static string Number(int value)
    {
        return value.ToString(NumberFormat, PlayerNumbers.Culture);
    }
}
