using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// A model definition's variants: each variant name gives the file name that
// names both the model's bundle file and the prefab inside it.
public sealed partial class DefinitionEntry
{
    public Dictionary<string, string> VariantFiles = new Dictionary<string, string>();
    // The variant ids in document order; the first is the default.
    public List<string> VariantIds = new List<string>();

    public string FirstVariantId
    {
        get { return VariantIds.Count > 0 ? VariantIds[0] : null; }
    }

    public static List<string> ReadVariantIds(JObject variants)
    {
        var ids = new List<string>();
        if (variants != null)
            foreach (KeyValuePair<string, JToken> variant in variants)
                ids.Add(variant.Key);
        return ids;
    }

    // The file name of a variant; null when the definition has no such variant.
    public string FindVariantFile(string variant)
    {
        string file;
        return variant != null && VariantFiles.TryGetValue(variant, out file) ? file : null;
    }

    public static Dictionary<string, string> ReadVariantFiles(JObject variants)
    {
        var files = new Dictionary<string, string>();
        if (variants == null)
            return files;
        foreach (KeyValuePair<string, JToken> variant in variants)
        {
            string file = DataDocument.ToText(variant.Value);
            if (!string.IsNullOrEmpty(file))
                files[variant.Key] = file;
        }
        return files;
    }
}
