using System.Collections.Generic;
using OrvexEngine;

// Counts the player's progress towards keyed targets; an entry completes once
// and the tracker then announces it on the event bus. A concrete tracker adds
// its entries and listeners in SetupEntries, called once after construction.
public class ProgressTracker
{
    public static readonly string CompletedEvent = "ProgressEntryCompleted";

    readonly Dictionary<string, ProgressEntry> entries = new Dictionary<string, ProgressEntry>();

    public virtual void SetupEntries()
    {
    }

    public void AddEntry(string key, int target, string name, int extra)
    {
        entries.Add(key, new ProgressEntry { key = key, name = name, target = target, extra = extra });
    }

    // Whether the entry is completed; an overshoot is dropped.
    public bool Increment(string key, int amount)
    {
        ProgressEntry entry;
        if (!entries.TryGetValue(key, out entry))
        {
            Debug.LogError("ProgressTracker: no entry " + key);
            return false;
        }
        if (entry.completed)
            return true;
        entry.progress += amount;
        if (entry.progress >= entry.target)
        {
            entry.completed = true;
            entry.progress = entry.target;
            EventBus.Broadcast(CompletedEvent, "Completed: " + entry.name + "!");
        }
        entries[key] = entry;
        return entry.completed;
    }

    public bool IsCompleted(string key)
    {
        return entries[key].completed;
    }

    public ProgressEntry GetEntry(string key)
    {
        return entries[key];
    }
}
