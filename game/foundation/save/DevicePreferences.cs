using OrvexEngine;

// The game's writes to the device's preferences. A data home that cannot be
// written (the engine throws at each write then) is told once: the values
// stay in memory, so the game plays on without saving instead of stopping
// in whatever step wrote first.
public static class DevicePreferences
{
    public const string UnwritableText = "Save: the data home cannot be written; the game plays on without saving";

    static bool told;

    // False when the value could not be stored (it is still read back this run).
    public static bool SetInt(string key, int value)
    {
        try
        {
            PlayerPrefs.SetInt(key, value);
            return true;
        }
        catch (PlayerPrefsException)
        {
            Tell();
            return false;
        }
    }

    public static bool SetString(string key, string value)
    {
        try
        {
            PlayerPrefs.SetString(key, value);
            return true;
        }
        catch (PlayerPrefsException)
        {
            Tell();
            return false;
        }
    }

    static void Tell()
    {
        if (told)
            return;
        told = true;
        Debug.LogError(UnwritableText);
    }

    // Tests only.
    public static void ResetForTests()
    {
        told = false;
    }
}
