using System;
using OrvexEngine;

// Texts kept in the preferences store under a prefix, the string hash that
// names saved keys, a checked enumeration parse. The instance is also the
// start-up step that fills the text store from the text pack
// (GameUtilityTextPack.cs) and fetches single texts from the cloud
// (GameUtilityCloudTexts.cs).
public sealed partial class GameUtility : ILoadable
{
    const string PrefPrefix = "gu_";

    static GameUtility instance;

    LoadResponse result;
    bool loading = true;
    int pendingFetches;

    public static GameUtility Instance
    {
        get
        {
            if (instance == null)
                instance = new GameUtility();
            return instance;
        }
    }

    public static string GetPrefString(string name)
    {
        return PlayerPrefs.GetString(PrefPrefix + name.Trim(), string.Empty);
    }

    public static string GetStoredText(string name)
    {
        return GetPrefString(name);
    }

    public static void SetPrefString(string name, string text)
    {
        DevicePreferences.SetString(PrefPrefix + name.Trim(), text);
    }

    public static bool IsPrefHashValid(string name, int expectedHash)
    {
        string text = PlayerPrefs.GetString(PrefPrefix + name, string.Empty);
        return !string.IsNullOrEmpty(text) && HashString(text) == expectedHash;
    }

    // djb2 over the UTF-16 code units, in wrapping signed 32-bit arithmetic.
    public static int HashString(string text)
    {
        int hash = 5381;
        unchecked
        {
            foreach (char c in text)
                hash = hash * 33 + c;
        }
        return hash;
    }

    public static T ParseEnum<T>(string text) where T : struct
    {
        if (text != null && Enum.IsDefined(typeof(T), text))
            return (T)Enum.Parse(typeof(T), text);
        Debug.LogError("ParseEnum: " + typeof(T).Name + " has no member named " + text);
        return (T)Enum.ToObject(typeof(T), 0);
    }

    public LoadResponse GetLoadResponse()
    {
        return result;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        result = new LoadResponse(done, succeeded, message);
        loading = false;
    }

    public bool IsIdle()
    {
        return pendingFetches == 0;
    }
}
