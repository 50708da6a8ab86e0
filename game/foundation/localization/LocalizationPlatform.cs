using System;
using System.Collections.Generic;
using OrvexEngine;
using Object = OrvexEngine.Object;

// One tab-separated table per language shipped as text assets, with a default
// font and a text scale per language and a language index the player cycles
// through (kept in the preferences store). It tells its listeners to refresh
// their texts when the language changes.
public sealed class LocalizationPlatform : MonoBehaviour
{
    public const string LanguageMarker = "#language";
    public const string LanguageIndexKey = "localization_language_index";

    public struct LanguageValues
    {
        public string text;
        public string fontName;
    }

    static LocalizationPlatform instance;
    static Dictionary<string, Object> fontsByName = new Dictionary<string, Object>();
    static int languageIndex;

    public Dictionary<string, LanguageValues>[] languageTables = new Dictionary<string, LanguageValues>[0];
    public Object[] tableAssets = new Object[0];
    public Object[] defaultFonts = new Object[0];
    public float[] textScales = new float[0];
    public List<string> languageCodes = new List<string>();
    public List<ILocalizationListener> listeners = new List<ILocalizationListener>();

    public static LocalizationPlatform Instance
    {
        get { return instance; }
    }

    public static int LanguageIndex
    {
        get { return languageIndex; }
    }

    void Awake()
    {
        instance = this;
        if (PlayerPrefs.HasKey(LanguageIndexKey))
            languageIndex = PlayerPrefs.GetInt(LanguageIndexKey);
        Object[] assets = tableAssets ?? new Object[0];
        languageTables = new Dictionary<string, LanguageValues>[assets.Length];
        for (int i = 0; i < assets.Length; ++i)
        {
            languageTables[i] = new Dictionary<string, LanguageValues>();
            ParseTable(TextAssets.Text(assets[i]) ?? string.Empty, languageTables[i], languageCodes);
        }
        fontsByName = new Dictionary<string, Object>();
        foreach (Object font in defaultFonts ?? new Object[0])
            if (font != null)
                fontsByName.Add(font.name, font);
    }

    // Lines by LF, fields by TAB: key, text (trimmed), optional font name
    // (trimmed). A marker line adds its text as a language code. The first
    // line of a key wins; lines of fewer than two fields are skipped.
    public static void ParseTable(string text, Dictionary<string, LanguageValues> table, List<string> codes)
    {
        foreach (string line in text.Split('\n'))
        {
            string[] fields = line.Split('\t');
            if (fields.Length < 2)
                continue;
            string key = fields[0];
            if (key == LanguageMarker)
                codes.Add(fields[1].Trim().ToLower());
            if (table.ContainsKey(key))
                continue;
            table.Add(key, new LanguageValues {
                text = fields[1].Trim(),
                fontName = fields.Length > 2 ? fields[2].Trim() : string.Empty,
            });
        }
    }

    public static void CycleLanguage()
    {
        if (instance == null)
            return;
        languageIndex += 1;
        if (languageIndex >= instance.languageCodes.Count)
            languageIndex = 0;
        DevicePreferences.SetInt(LanguageIndexKey, languageIndex);
        PlayerPrefs.Save();
        instance.RefreshListeners();
    }

    public static string GetCurrentLanguageCode()
    {
        return instance != null && languageIndex < instance.languageCodes.Count ? instance.languageCodes[languageIndex]
                                                                                 : null;
    }

    public static List<string> GetLanguageCodes()
    {
        return instance != null ? instance.languageCodes : null;
    }

    public static string GetText(string key, string defaultText)
    {
        LanguageValues values;
        return TryGetValues(key, out values) ? values.text : defaultText;
    }

    public static Object GetFont(string key, string defaultFontName)
    {
        LanguageValues values;
        Object font;
        if (TryGetValues(key, out values) && values.fontName != null && fontsByName.TryGetValue(values.fontName, out font))
            return font;
        if (defaultFontName != null && fontsByName.TryGetValue(defaultFontName, out font))
            return font;
        if (instance != null && instance.defaultFonts != null && languageIndex < instance.defaultFonts.Length)
            return instance.defaultFonts[languageIndex];
        return null;
    }

    public static float GetTextScale()
    {
        return instance != null && instance.textScales != null && languageIndex < instance.textScales.Length
                   ? instance.textScales[languageIndex]
                   : 1f;
    }

    static bool TryGetValues(string key, out LanguageValues values)
    {
        values = default(LanguageValues);
        return instance != null && languageIndex < instance.languageTables.Length &&
               instance.languageTables[languageIndex].TryGetValue(key, out values);
    }

    // Text, font and scale of the current language into a text mesh.
    public static void ApplyToText(TextMesh mesh, string key)
    {
        if (mesh == null)
            return;
        Font current = mesh.font;
        Apply(mesh, GetText(key, key), GetFont(key, current != null ? current.name : null));
    }

    // The same with the mesh's object name as the key; its current text and
    // font are the defaults.
    public static void ApplyToTextByName(TextMesh mesh)
    {
        if (mesh == null)
            return;
        Font current = mesh.font;
        Apply(mesh, GetText(mesh.gameObject.name, mesh.text), GetFont(mesh.gameObject.name, current != null ? current.name : null));
    }

    static void Apply(TextMesh mesh, string text, Object font)
    {
        mesh.text = text;
        var asFont = font as Font;
        if (asFont != null)
            mesh.font = asFont;
        mesh.transform.localScale = Vector3.one * GetTextScale();
    }

    public static void AddListener(ILocalizationListener listener)
    {
        if (instance != null)
            instance.listeners.Add(listener);
    }

    public static void RemoveListener(ILocalizationListener listener)
    {
        if (instance != null)
            instance.listeners.Remove(listener);
    }

    public void RefreshListeners()
    {
        foreach (ILocalizationListener listener in listeners.ToArray())
            listener.Refresh();
    }
}
