using System;

// A short goal run in one of the two goal slots.
public sealed class SlotGoal
{
    public string id;
    public string itemIdA, itemIdB;
    public string nextId = string.Empty;
    public string group;
    public string kind;
    public string qualifier = string.Empty;
    public int slotIndex;
    public double cooldownSeconds;
    public float? duration;
    public float threshold;
    public bool special;
    public bool repeatable;
    public bool inactive;
    // Seconds since the start of year 1, local time.
    public double lastActivation;

    static double Now()
    {
        return GameClock.Now().Ticks / 1e7;
    }

    public bool IsCooldownOver()
    {
        return cooldownSeconds < Now() - lastActivation;
    }

    public void MarkActivated()
    {
        lastActivation = Now();
    }

    public string GetAlternativeItemId()
    {
        return string.Equals(SaveManager.Data.selectedItemIds[0], itemIdA, StringComparison.Ordinal) ? itemIdB : itemIdA;
    }
}
