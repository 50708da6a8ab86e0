using System;
using System.Collections.Generic;

// What the globe needs of the content catalogue: its worlds once it has
// loaded, which levels are unlocked, and the all-unlocked debug switch.
public static class GlobeServices
{
    public static Func<IList<IGlobeWorld>> Worlds = () => null;
    public static Func<IGlobeLevel, bool> IsUnlocked = level => true;
    public static bool AllUnlocked;
}
