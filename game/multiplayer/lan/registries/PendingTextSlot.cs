// One pending text, empty when there is none. Main thread only.
public static class PendingTextSlot
{
    static string value = "";

    public static string Value
    {
        get { return value; }
        set { PendingTextSlot.value = value ?? ""; }
    }

    public static bool IsSet
    {
        get { return value != ""; }
    }

    public static void Clear()
    {
        value = "";
    }
}
