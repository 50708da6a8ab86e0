using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The font-replacement table: which font and size stand for a font and size
// in the current language (sizes between two entries are interpolated), and
// which material name goes with a material in that language.
public sealed partial class LocalizationStringTable
{
    public const string FontReplacementTableName = "font_replacements";

    public sealed class FontReplacementEntry
    {
        public FontAndSize font = new FontAndSize();
        public Dictionary<string, FontAndSize> replacements = new Dictionary<string, FontAndSize>();
    }

    List<FontReplacementEntry> fontReplacements = new List<FontReplacementEntry>();
    Dictionary<string, Dictionary<string, string>> materialTexts = new Dictionary<string, Dictionary<string, string>>();

    public void LoadFontReplacements(string tableName)
    {
        string text = GameUtility.GetPrefString(tableName);
        JObject document = null;
        try
        {
            document = string.IsNullOrEmpty(text) ? null : JObject.Parse(text);
        }
        catch (Exception)
        {
            Debug.LogError("Localization: " + tableName + " is not a JSON object");
        }
        if (document == null)
            return;
        foreach (KeyValuePair<string, JToken> member in document)
        {
            var languages = member.Value as JObject;
            if (languages == null)
                continue;
            string[] parts = member.Key.Split(':');
            if (parts.Length == 1)
                materialTexts[member.Key] = StringMembers(languages);
            else if (parts.Length == 2)
                AddFontEntry(parts, languages);
        }
        fontReplacements.Sort(CompareFontReplacements);
    }

    void AddFontEntry(string[] parts, JObject languages)
    {
        FontAndSize font = ParseFontAndSize(parts);
        if (font == null)
            return;
        var entry = new FontReplacementEntry { font = font };
        foreach (KeyValuePair<string, string> language in StringMembers(languages))
        {
            FontAndSize replacement = ParseFontAndSize(language.Value.Split(':'));
            if (replacement != null)
                entry.replacements[language.Key] = replacement;
        }
        fontReplacements.Add(entry);
    }

    static FontAndSize ParseFontAndSize(string[] parts)
    {
        int size;
        if (parts.Length != 2 || !int.TryParse(parts[1], NumberStyles.Integer, CultureInfo.InvariantCulture, out size))
            return null;
        return new FontAndSize { fontName = parts[0], size = size };
    }

    static Dictionary<string, string> StringMembers(JObject languages)
    {
        var result = new Dictionary<string, string>();
        foreach (KeyValuePair<string, JToken> language in languages)
            if (language.Value.Type == JTokenType.String)
                result[language.Key] = (string)language.Value;
        return result;
    }

    public static int CompareFontReplacements(FontReplacementEntry a, FontReplacementEntry b)
    {
        int byName = string.Compare(a.font.fontName, b.font.fontName, StringComparison.CurrentCulture);
        return byName != 0 ? byName : a.font.size.CompareTo(b.font.size);
    }

    public bool GetFontReplacement(string name, int size, string material, out string outFont, out int outSize,
                                   out string outMaterial)
    {
        outFont = name;
        outSize = size;
        outMaterial = material;
        FontReplacementEntry exact = null, below = null, above = null;
        foreach (FontReplacementEntry entry in fontReplacements)
        {
            if (!string.Equals(entry.font.fontName, name, StringComparison.Ordinal))
                continue;
            if (entry.font.size == size)
            {
                exact = entry;
                break;
            }
            if (entry.font.size < size && (below == null || entry.font.size > below.font.size))
                below = entry;
            if (entry.font.size > size && (above == null || entry.font.size < above.font.size))
                above = entry;
        }
        FontAndSize found = null;
        string language = currentLanguage ?? string.Empty;
        FontAndSize low, high;
        if (exact != null)
        {
            if (exact.replacements.TryGetValue(language, out found))
                outSize = found.size;
        }
        else if (below != null && above != null)
        {
            if (below.replacements.TryGetValue(language, out low) && above.replacements.TryGetValue(language, out high))
            {
                found = low;
                float t = (float)(size - below.font.size) / (above.font.size - below.font.size);
                outSize = Mathf.RoundToInt(Mathf.Lerp(low.size, high.size, t));
            }
        }
        else if (below != null || above != null)
        {
            FontReplacementEntry only = below ?? above;
            if (only.replacements.TryGetValue(language, out found))
                outSize = Mathf.RoundToInt(found.size * ((float)size / only.font.size));
        }
        if (found == null)
        {
            Debug.LogWarning(string.Format("Localization: no replacement for font {0} at size {1}", name, size));
            outSize = size;
            return false;
        }
        outFont = found.fontName;
        Dictionary<string, string> materials;
        string replacementMaterial;
        if (!string.IsNullOrEmpty(material) && materialTexts.TryGetValue(material, out materials) &&
            materials.TryGetValue(language, out replacementMaterial) && !string.IsNullOrEmpty(replacementMaterial))
            outMaterial = replacementMaterial;
        return true;
    }
}
