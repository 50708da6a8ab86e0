// One pending invitation: a value and a number, taken only while the slot
// is free. Main thread only.
public static class PendingInviteSlot
{
    public static object Value { get; private set; }
    public static int Number { get; private set; }

    static PendingInviteSlot()
    {
        Value = "";
        Number = 0;
    }

    public static bool IsSet
    {
        get { return Number != 0 && Value != null; }
    }

    public static void Set(object value, int number)
    {
        if (Number != 0 || !(Value == null || Value as string == ""))
            return;
        Value = value;
        Number = number;
    }

    public static void Clear()
    {
        Value = null;
        Number = 0;
    }
}
