using OrvexEngine;

// The two-letter code of the device's language (the engine's system
// language number, from the desktop's LANGUAGE or LANG), as the text pack
// names its language tables; null for a language without a code here.
public static class SystemLanguageCodes
{
    // Indexed by the engine's language number.
    static readonly string[] Codes = {
        "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr", "de", "el",
        "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro", "ru", "sr", "sk", "sl",
        "es", "sv", "th", "tr", "uk", "vi",
    };

    public static string CodeOf(int language)
    {
        return language >= 0 && language < Codes.Length ? Codes[language] : null;
    }

    public static string DeviceCode
    {
        get { return CodeOf(Application.systemLanguage); }
    }
}
