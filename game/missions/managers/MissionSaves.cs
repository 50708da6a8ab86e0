using System.Collections.Generic;

// The saves the managers owe from a race: written once when the race is
// over, also when it was given up on the continue screen.
public static class MissionSaves
{
    static readonly List<IOwedSave> managers = new List<IOwedSave>();

    public static void Register(IOwedSave manager)
    {
        if (!managers.Contains(manager))
            managers.Add(manager);
    }

    public static void Unregister(IOwedSave manager)
    {
        managers.Remove(manager);
    }

    // Saves once when any manager owes a save, and clears every owed flag.
    public static bool WriteOwed()
    {
        bool owed = false;
        foreach (IOwedSave manager in managers)
        {
            owed |= manager.SavePending;
            manager.SavePending = false;
        }
        if (owed)
            SaveManager.Save();
        return owed;
    }
}
