using System;

// Two queries of a feature this game ships without: both always answer false.
public static class DisabledFeatureQueries
{
    static readonly bool flag;
    static readonly DateTime date;

    static DisabledFeatureQueries()
    {
        flag = false;
        date = DateTime.MinValue;
    }

    public static bool IsFeatureActive()
    {
        return flag && date > DateTime.MinValue;
    }

    public static bool IsFeatureOffered()
    {
        return false;
    }
}
