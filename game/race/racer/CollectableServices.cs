using System;

// What a counted collectable asks of the missions' collectable layer and the
// race session. Empty slots: nothing is listed, nothing counted.
public static class CollectableServices
{
    public static Func<string, bool> IsListed;
    public static Func<string, bool> IsExcluded;
    public static Func<int> CollectedCount;
    // Protection seconds by the number of collected items, from 1.
    public static float[] ProtectionByCount = new float[0];

    public static void Clear()
    {
        IsListed = null;
        IsExcluded = null;
        CollectedCount = null;
        ProtectionByCount = new float[0];
    }
}
