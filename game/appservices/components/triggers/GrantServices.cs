using System;
using System.Collections.Generic;

// What the pickup grant asks of other areas: the selection controller's
// candidate names and the unlockable registry. Empty slots: no candidates,
// nothing found.
public static class GrantServices
{
    public static Func<List<string>> CandidateNames;
    public static Func<string, object> FindUnlockable;
    public static Action<object> Unlock;

    public static void Reset()
    {
        CandidateNames = null;
        FindUnlockable = null;
        Unlock = null;
    }
}
