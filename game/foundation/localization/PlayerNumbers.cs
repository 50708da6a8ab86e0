using System.Globalization;

// Numbers shown to the player follow the player's language (the string
// table's), not the process's: a German player reads "1.045", not "1,045".
// Without a language, or with one the runtime does not know, the invariant
// culture's digits.
public static class PlayerNumbers
{
    public const string WholeFormat = "N0";
    // Grouped, with at most four places after the point and no trailing zeros.
    public const string DecimalFormat = "#,0.####";

    static string cultureCode;
    static CultureInfo culture = CultureInfo.InvariantCulture;

    public static CultureInfo Culture
    {
        get
        {
            string code = LocalizationStringTable.Instance.CurrentLanguage;
            if (code != cultureCode)
            {
                cultureCode = code;
                culture = Find(code);
            }
            return culture;
        }
    }

    static CultureInfo Find(string code)
    {
        if (string.IsNullOrEmpty(code))
            return CultureInfo.InvariantCulture;
        try
        {
            return CultureInfo.ReadOnly(CultureInfo.CreateSpecificCulture(code));
        }
        catch (CultureNotFoundException)
        {
            return CultureInfo.InvariantCulture;
        }
        catch (System.ArgumentException)
        {
            return CultureInfo.InvariantCulture;
        }
    }

    // A whole number with the language's grouping.
    public static string Whole(double value)
    {
        return value.ToString(WholeFormat, Culture);
    }

    public static string Whole(int value)
    {
        return value.ToString(WholeFormat, Culture);
    }

    public static string Decimal(double value)
    {
        return value.ToString(DecimalFormat, Culture);
    }

    // A date in the language's own month names.
    public static string Date(System.DateTime value, string format)
    {
        return value.ToString(format, Culture);
    }
}
