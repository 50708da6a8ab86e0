// How the item popups write a stat or ability value: types 2 and 3 are
// fractions shown as percentages; decimals without trailing zeros.
public static class StatText
{
    public static float ShownValue(int type, float value)
    {
        return type == 2 || type == 3 ? value * 100.0f : value;
    }

    public static string Decimal(float value)
    {
        return PlayerNumbers.Decimal(value);
    }

    public static string Shown(int type, float value)
    {
        return Decimal(ShownValue(type, value));
    }
}
