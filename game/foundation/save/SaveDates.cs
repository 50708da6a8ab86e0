using System;
using System.Globalization;

// Dates in the save: the general date-and-time text of the device's locale.
public static class SaveDates
{
    public static string Format(DateTime date)
    {
        return date.ToString(CultureInfo.CurrentCulture);
    }

    public static bool TryParse(string text, out DateTime date)
    {
        return DateTime.TryParse(text, CultureInfo.CurrentCulture, DateTimeStyles.None, out date);
    }
}
