using System;
using System.Globalization;
using OrvexEngine;

// The scheme of the stored values when the stored scheme text cannot be read:
// the save time, written by every save, reads as a date only under the scheme
// it was written with. Keys written plain and keys written under a scheme may
// both be present (a build that changed its scheme); the latest save wins.
public static partial class SavedValueScrambler
{
    // The damaged text reported last: reported once, not on every read.
    static string reportedSchemeText;

    static bool IsReadableSchemeText(string text)
    {
        int ignored;
        return string.IsNullOrEmpty(text) ||
               int.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out ignored);
    }

    static int SchemeOfStoredValues(string text)
    {
        int best = 0;
        DateTime latest = DateTime.MinValue;
        bool found = SavedAt(0, ref latest);
        bool hashedSave = PlayerPrefs.HasKey(HashedKey(SaveKeys.DataVersion));
        int current = GetCurrentScheme();
        foreach (int scheme in CandidateSchemes(current))
        {
            if (SavedAt(scheme, ref latest))
            {
                best = scheme;
                found = true;
            }
        }
        if (!found && hashedSave)
            best = IsKnownScheme(current) ? current : (int)Scheme.SchemeA;
        if (reportedSchemeText != text)
        {
            reportedSchemeText = text;
            Debug.LogError("Save: the stored save scheme \"" + text + "\" cannot be read; the values are read as " +
                           (best == 0 ? "plain" : "scheme " + best.ToString(CultureInfo.InvariantCulture)));
        }
        return best;
    }

    // The configured scheme first, so it wins a tie.
    static int[] CandidateSchemes(int current)
    {
        if (current == (int)Scheme.SchemeB)
            return new[] { (int)Scheme.SchemeB, (int)Scheme.SchemeA };
        return new[] { (int)Scheme.SchemeA, (int)Scheme.SchemeB };
    }

    // True, with `latest` moved on, when the save time stored under `scheme`
    // (0: plain) reads as a date later than `latest`.
    static bool SavedAt(int scheme, ref DateTime latest)
    {
        string key = scheme == 0 ? SaveKeys.SaveTime : HashedKey(SaveKeys.SaveTime);
        if (!PlayerPrefs.HasKey(key))
            return false;
        string value = PlayerPrefs.GetString(key);
        DateTime date;
        try
        {
            if (scheme != 0)
                UnscrambleStringWithScheme(ref value, scheme);
        }
        catch (FormatException)
        {
            return false;
        }
        if (!SaveDates.TryParse(value, out date) || date <= latest)
            return false;
        latest = date;
        return true;
    }
}
