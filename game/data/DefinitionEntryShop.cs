using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// What the shop shows of a definition: its place in the shop's order,
// whether it is listed before the player owns it, its icon collection and
// its first variant (whose asset a listed item must have). Read from the
// same "game_data" entries ("sort", "listed", "icons", the first member of
// "variants") once per loaded table set, by EnsureShopFields.
public sealed partial class DefinitionEntry
{
    public int sortOrder;
    public bool listedWhenLocked;
    public string iconCollection;
    public string firstVariantId;
    // Null when the first variant names no file.
    public string firstVariantAsset;

    static GameDataTables shopFieldsReadFor;

    public bool HasVariants
    {
        get { return firstVariantId != null; }
    }

    public static void EnsureShopFields()
    {
        GameDataTables tables = GameDataTables.Instance;
        if (ReferenceEquals(tables, shopFieldsReadFor))
            return;
        shopFieldsReadFor = tables;
        JObject document = DataDocument.ReadObject(GameDataTables.DocumentKey);
        var tableList = document != null ? document["tables"] as JArray : null;
        for (int t = 0; tableList != null && t < tableList.Count; ++t)
        {
            var definitions = tableList[t] as JObject;
            if (definitions == null)
                continue;
            foreach (KeyValuePair<string, JToken> member in definitions)
            {
                DefinitionEntry entry = tables.TryGetEntry(t, member.Key);
                if (entry != null)
                    entry.ReadShopFields(member.Value as JObject);
            }
        }
    }

    void ReadShopFields(JObject body)
    {
        if (body == null)
            return;
        sortOrder = DataDocument.ToInt(body["sort"]);
        listedWhenLocked = DataDocument.ToInt(body["listed"]) != 0 || IsTrue(body["listed"]);
        iconCollection = DataDocument.ToText(body["icons"]);
        var variants = body["variants"] as JObject;
        JProperty first = variants != null ? variants.First as JProperty : null;
        if (first == null)
            return;
        firstVariantId = first.Name;
        string file = DataDocument.ToText(first.Value);
        firstVariantAsset = string.IsNullOrEmpty(file) ? null : file;
    }

    static bool IsTrue(JToken token)
    {
        return token != null && token.Type == JTokenType.Boolean && (bool)token;
    }
}
