// One pending join: a name and a number, taken only while the slot is free.
// Main thread only.
public static class PendingJoinSlot
{
    public static string Value { get; private set; }
    public static int Number { get; private set; }

    static PendingJoinSlot()
    {
        Clear();
    }

    public static bool IsSet
    {
        get { return Number != 0 && !string.IsNullOrEmpty(Value); }
    }

    public static void Set(string value, int number)
    {
        if (Number != 0 || !string.IsNullOrEmpty(Value))
            return;
        Value = value ?? "";
        Number = number;
    }

    public static void Clear()
    {
        Value = "";
        Number = 0;
    }
}
