// The race session's tier lookup: thresholds of the progress counter, each
// with the tier it starts.
public static class TierTable
{
    public const int Empty = -1;

    // The value of the last entry whose threshold is at most the counter;
    // the last entry's value when none is reached; -1 for an empty table.
    public static int Lookup(int[] thresholds, int[] values, int counter)
    {
        int count = thresholds == null || values == null ? 0 : System.Math.Min(thresholds.Length, values.Length);
        if (count == 0)
            return Empty;
        int found = values[count - 1];
        for (int i = 0; i < count; ++i)
            if (thresholds[i] <= counter)
                found = values[i];
        return found;
    }
}
