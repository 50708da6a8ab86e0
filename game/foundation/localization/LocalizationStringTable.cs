using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The main string table: one language at a time, loaded from the text store
// (the text pack puts one table per language there), with references between
// entries (#key#) and named placeholders ({name}) filled in by the callers.
// The font-replacement table is in LocalizationFontReplacements.cs.
public sealed partial class LocalizationStringTable : ILoadable
{
    public const string LanguageChangedEvent = "LanguageChanged";
    public const string DefaultLanguage = "en";
    const string TableNameFormat = "strings_{0}";
    const string MissingOpen = "[[";
    const string MissingClose = "]]";
    const string MissingLanguagePrefix = "Localization: no language table ";
    // Deeper nesting than this is taken for a cycle.
    const int MaxReferenceDepth = 16;

    static LocalizationStringTable instance;

    public readonly string placeholderOpen = "{";
    public readonly string placeholderClose = "}";
    public readonly string referenceOpen = "#";
    public readonly string referenceClose = "#";
    LoadResponse result;
    Dictionary<string, string> table = new Dictionary<string, string>();
    string currentLanguage;
    // Keys already named as missing: a screen asks for its texts every refresh.
    readonly HashSet<string> reportedMissing = new HashSet<string>();

    public static LocalizationStringTable Instance
    {
        get
        {
            if (instance == null)
                instance = new LocalizationStringTable();
            return instance;
        }
    }

    public string CurrentLanguage
    {
        get { return currentLanguage; }
    }

    public IEnumerator LoadRoutine()
    {
        Initialize();
        SetLoadResponse(true, true, string.Empty);
        yield break;
    }

    // The device's language when the text pack has its table, else the default.
    public void Initialize()
    {
        LoadFontReplacements(FontReplacementTableName);
        LoadLanguage(DefaultLanguage);
        string device = SystemLanguageCodes.DeviceCode;
        if (device != null && device != DefaultLanguage && HasLanguage(device))
            LoadLanguage(device);
    }

    public static bool HasLanguage(string code)
    {
        return !string.IsNullOrEmpty(GameUtility.GetPrefString(string.Format(TableNameFormat, code)));
    }

    public LoadResponse GetLoadResponse()
    {
        return result;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        result = new LoadResponse(done, succeeded, message);
    }

    public void LoadLanguage(string code)
    {
        string name = string.Format(TableNameFormat, code);
        string text = GameUtility.GetPrefString(name);
        if (string.IsNullOrEmpty(text))
        {
            Debug.LogError(MissingLanguagePrefix + name);
            return;
        }
        Dictionary<string, string> loaded = ParseStrings(text);
        if (loaded == null)
        {
            Debug.LogError("Localization: " + name + " is not a JSON object of texts");
            return;
        }
        AddDefaultTexts(code, loaded);
        currentLanguage = code;
        table = loaded;
        EventBus.Broadcast(LanguageChangedEvent, code);
    }

    // A text the language lacks shows in the default language rather than as
    // a missing key.
    static void AddDefaultTexts(string code, Dictionary<string, string> loaded)
    {
        if (code == DefaultLanguage)
            return;
        string text = GameUtility.GetPrefString(string.Format(TableNameFormat, DefaultLanguage));
        Dictionary<string, string> defaults = ParseStrings(text ?? string.Empty);
        if (defaults == null)
            return;
        foreach (KeyValuePair<string, string> entry in defaults)
            if (!loaded.ContainsKey(entry.Key))
                loaded.Add(entry.Key, entry.Value);
    }

    static Dictionary<string, string> ParseStrings(string text)
    {
        try
        {
            var result = new Dictionary<string, string>();
            foreach (KeyValuePair<string, JToken> member in JObject.Parse(text))
            {
                if (member.Value.Type != JTokenType.String)
                    return null;
                result[member.Key] = (string)member.Value;
            }
            return result;
        }
        catch (Exception)
        {
            return null;
        }
    }

    public bool HasKey(string key)
    {
        return key != null && table.ContainsKey(key);
    }

    public string GetString(string key)
    {
        bool reported = false;
        return Lookup(key, new List<string>(), ref reported);
    }

    string Lookup(string key, List<string> expanding, ref bool reported)
    {
        string text;
        if (string.IsNullOrEmpty(key) || !table.TryGetValue(key, out text))
        {
            ReportMissing(key);
            return MissingOpen + key + MissingClose;
        }
        expanding.Add(key);
        string result = ExpandReferences(text, expanding, ref reported);
        expanding.RemoveAt(expanding.Count - 1);
        return result;
    }

    // Once per key, and only while a table is loaded: a table that failed to
    // load was named then, and every text of it is missing.
    void ReportMissing(string key)
    {
        if (string.IsNullOrEmpty(key) || currentLanguage == null || !reportedMissing.Add(key))
            return;
        string tables = string.Format(TableNameFormat, currentLanguage);
        if (currentLanguage != DefaultLanguage)
            tables += " or " + string.Format(TableNameFormat, DefaultLanguage);
        Debug.LogError("Localization: no text " + key + " in " + tables);
    }

    // A reference that is not a key, is empty or would loop (or nest beyond
    // MaxReferenceDepth) stays as written; a loop is reported once per lookup.
    string ExpandReferences(string text, List<string> expanding, ref bool reported)
    {
        int a = text.IndexOf(referenceOpen, StringComparison.Ordinal);
        if (a < 0)
            return text;
        var result = new StringBuilder();
        int b = 0;
        while (a >= 0)
        {
            int c = a + 1;
            int f = text.IndexOf(referenceClose, c, StringComparison.Ordinal);
            string name = f >= 0 ? text.Substring(c, f - a - 1) : string.Empty;
            bool resolved = name.Length > 0 && table.ContainsKey(name);
            if (resolved && (expanding.Contains(name) || expanding.Count >= MaxReferenceDepth))
            {
                if (!reported)
                    Debug.LogError("Localization: the reference " + name + " loops and is left unexpanded");
                reported = true;
                resolved = false;
            }
            if (resolved)
            {
                result.Append(text, b, a - b).Append(Lookup(name, expanding, ref reported));
                c = f + 1;
            }
            else
            {
                result.Append(text, b, a - b + 1);
            }
            a = c < text.Length ? text.IndexOf(referenceOpen, c, StringComparison.Ordinal) : -1;
            b = c;
        }
        result.Append(text, b, text.Length - b);
        return result.ToString();
    }

    public string GetStringWithReplacements(string key, Dictionary<string, string> replacements)
    {
        string r = GetString(key);
        foreach (KeyValuePair<string, string> entry in replacements)
            r = r.Replace(placeholderOpen + entry.Key + placeholderClose, entry.Value);
        return r;
    }

    public string GetStringWithPairs(string key, string[] pairs)
    {
        return ReplacePairs(GetString(key), pairs, false);
    }

    public string GetStringWithLocalizedPairs(string key, string[] pairs)
    {
        return ReplacePairs(GetString(key), pairs, true);
    }

    string ReplacePairs(string r, string[] pairs, bool localizeValues)
    {
        for (int i = 0; i + 1 < pairs.Length; i += 2)
        {
            string value = pairs[i + 1];
            if (localizeValues && HasKey(value))
                value = GetString(value);
            r = r.Replace(placeholderOpen + pairs[i] + placeholderClose, value);
        }
        return r;
    }
}
