using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The game's tuning values: one process-wide table from text key to the text
// found in the configuration document, read through typed getters. The first
// value stored for a key stays for the life of the process; callers compare
// with the defaults below (-842150451, NaN, null, false) to tell that a key
// is not configured. Main thread only.
//
// The instance exists for the start-up loader: it is the table's load step
// (GameConfigLoad.cs) and the configuration the foundation reads.
public sealed partial class GameConfig : ILoadable, IGameConfig
{
    // The bit pattern 0xCDCDCDCD.
    public const int MissingInt = -842150451;
    const string TrueLiteral = "true";
    const string MissingKeyPrefix = "GameConfig: no value for key '";
    const string MissingKeySuffix = "'";

    static readonly Dictionary<string, string> table = new Dictionary<string, string>(StringComparer.Ordinal);
    static GameConfig instance;

    LoadResponse response;

    public static GameConfig Instance
    {
        get
        {
            if (instance == null)
                instance = new GameConfig();
            return instance;
        }
    }

    // Adds each element's key and value; later duplicates of a key are dropped.
    public static void Load(JToken array)
    {
        if (array == null || array.Type != JTokenType.Array)
            return;
        foreach (JToken element in array)
            AddIfAbsent(MemberText(element, KeyMember), MemberText(element, ValueMember));
    }

    public static bool AddIfAbsent(string key, string value)
    {
        if (table.ContainsKey(key))
            return false;
        table.Add(key, value);
        return true;
    }

    public static bool TryGetString(string key, out string value, string defaultValue)
    {
        if (key != null && table.TryGetValue(key, out value))
            return true;
        value = defaultValue;
        return false;
    }

    public static bool TryGetInt(string key, out int value, int defaultValue)
    {
        string text;
        if (TryGetString(key, out text, null))
        {
            value = ParseInt(text);
            return true;
        }
        value = defaultValue;
        return false;
    }

    // Every number style; a text that does not parse counts as absent. The
    // texts are written with a decimal point whatever the device's language,
    // so they are read in the invariant culture: under a German culture the
    // point is a thousands separator and "0.25" would read as 25.
    public static bool TryGetFloat(string key, out float value, float defaultValue)
    {
        string text;
        if (TryGetString(key, out text, null) && float.TryParse(text, NumberStyles.Any, CultureInfo.InvariantCulture, out value))
            return true;
        value = defaultValue;
        return false;
    }

    public static bool TryGetDouble(string key, out double value, double defaultValue)
    {
        string text;
        if (TryGetString(key, out text, null) && double.TryParse(text, NumberStyles.Any, CultureInfo.InvariantCulture, out value))
            return true;
        value = defaultValue;
        return false;
    }

    // A present key is true only for the true literal in any case.
    public static bool TryGetBool(string key, out bool value, bool defaultValue)
    {
        string text;
        if (TryGetString(key, out text, null))
        {
            value = text.ToLower(CultureInfo.CurrentCulture) == TrueLiteral;
            return true;
        }
        value = defaultValue;
        return false;
    }

    // The text values of the elements of the stored JSON array; a text that
    // is no JSON array counts as absent.
    public static bool TryGetList(string key, out List<string> list)
    {
        list = null;
        string text;
        if (!TryGetString(key, out text, null))
            return false;
        JToken parsed;
        if (!TryParseJson(text, out parsed) || parsed.Type != JTokenType.Array)
            return false;
        list = new List<string>();
        foreach (JToken element in parsed)
            list.Add(TokenText(element));
        return true;
    }

    public static string GetString(string key)
    {
        string value;
        if (!TryGetString(key, out value, null))
            LogMissing(key);
        return value;
    }

    public static int GetInt(string key)
    {
        int value;
        if (!TryGetInt(key, out value, MissingInt))
            LogMissing(key);
        return value;
    }

    public static float GetFloat(string key)
    {
        float value;
        if (!TryGetFloat(key, out value, float.NaN))
            LogMissing(key);
        return value;
    }

    public static double GetDouble(string key)
    {
        double value;
        if (!TryGetDouble(key, out value, double.NaN))
            LogMissing(key);
        return value;
    }

    public static bool GetBool(string key)
    {
        bool value;
        if (!TryGetBool(key, out value, false))
            LogMissing(key);
        return value;
    }

    public static List<string> GetList(string key)
    {
        List<string> list;
        if (!TryGetList(key, out list))
            LogMissing(key);
        return list;
    }

    // Lenient decimal parse: an optional leading '-', then digits up to the
    // first other character, in wrapping 32-bit arithmetic. Never fails.
    public static int ParseInt(string text)
    {
        if (string.IsNullOrEmpty(text))
            return 0;
        int i = 0;
        bool negative = text[0] == '-';
        if (negative)
            i = 1;
        int result = 0;
        unchecked
        {
            for (; i < text.Length && text[i] >= '0' && text[i] <= '9'; ++i)
                result = result * 10 + (text[i] - '0');
            return negative ? -result : result;
        }
    }

    static void LogMissing(string key)
    {
        Debug.LogError(MissingKeyPrefix + key + MissingKeySuffix);
    }

    // --- The foundation's view of the table.

    int IGameConfig.GetInt(string key)
    {
        return GetInt(key);
    }

    bool IGameConfig.TryGetInt(string key, out int value, int defaultValue)
    {
        return TryGetInt(key, out value, defaultValue);
    }

    int IGameConfig.ParseInt(string text)
    {
        return ParseInt(text);
    }
}
