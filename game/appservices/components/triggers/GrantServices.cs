using System;
using System.Collections.Generic;
using OrvexEngine;

// What the pickup grant asks of other areas: the names of the selection
// controller's candidates (none without a controller) and the unlockable
// registry, which is the ownable catalogue: finding an entry by its id and
// granting it records it in the save.
public static class GrantServices
{
    public static Func<List<string>> CandidateNames;
    public static Func<string, object> FindUnlockable;
    public static Action<object> Unlock;

    static GrantServices()
    {
        Reset();
    }

    public static void Reset()
    {
        CandidateNames = RosterNames;
        FindUnlockable = name => name != null ? OwnableCatalog.Instance.TryGetEntry(name) : null;
        Unlock = item => OwnableCatalog.Instance.Grant(item as OwnableEntry, true);
    }

    static List<string> RosterNames()
    {
        var names = new List<string>();
        if (SelectionController.Exists)
            foreach (GameObject candidate in SelectionController.Instance.GetCandidates())
                names.Add(candidate.name);
        return names;
    }
}
