using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The race setups, the opponents' stats and the per-level value pairs, read
// from the "asset_table" document:
//   { "entries": { "<name>": { "primary": [record], "secondary": [record] } },
//     "stats": [ { "kindA": "<ability kind>", "amountA": n, ..., "integerD": n, "floatG": n } ],
//     "levels": { "<level>": { "one": n, "two": n } } }
// with record = { "item": "...", "variant": "...", "extra": "...", "amount": n }.
// A missing document or one that does not parse, or an element of the wrong
// kind, logs one error and leaves the table empty or the element skipped; the
// table still counts as loaded, so the start-up and the race go on without it.
public sealed class NamedAssetTable : StartupTable<NamedAssetTable>
{
    public const string DocumentKey = "asset_table";
    public const int MaxSecondaryRecords = 2;

    // The start-up loader's step: the document read again once the stored
    // texts are in, and with it the record list, so the track world's tables
    // take one step of the start-up.
    public static readonly DataTableStartup Startup = new DataTableStartup("NamedAssetTable", () =>
    {
        Instance.LoadNow();
        RecordListTable.Instance.LoadNow();
    });

    public readonly Dictionary<string, NamedAssetEntry> entries = new Dictionary<string, NamedAssetEntry>();
    public OpponentStatsRecord[] statsRecords;
    public Dictionary<int, LevelValues> levelValues;

    public NamedAssetEntry TryGetEntry(string name)
    {
        NamedAssetEntry entry;
        return name != null && entries.TryGetValue(name, out entry) ? entry : null;
    }

    // None past the end, and none before the table has loaded.
    public OpponentStatsRecord GetStats(int index)
    {
        if (statsRecords == null || index < 0 || index >= statsRecords.Length)
            return null;
        return statsRecords[index];
    }

    public LevelValues GetLevelValues(int level)
    {
        LevelValues values;
        return levelValues != null && levelValues.TryGetValue(level, out values) ? values : null;
    }

    public override void LoadNow()
    {
        if (!StoredDataReady("NamedAssetTable", "asset table"))
            return;
        ReadDocument();
    }

    // Reads the stored document whoever stored it: the start-up's text pack,
    // or a level run without the start-up.
    public void ReadDocument()
    {
        entries.Clear();
        statsRecords = new OpponentStatsRecord[0];
        levelValues = new Dictionary<int, LevelValues>();
        JObject document = DataDocument.ReadObject(DocumentKey);
        if (document != null)
        {
            ReadEntries(document["entries"]);
            ReadStats(document["stats"]);
            ReadLevels(document["levels"]);
        }
        else if (string.IsNullOrEmpty(GameUtility.GetPrefString(DocumentKey)))
            Debug.LogError("NamedAssetTable: no \"" + DocumentKey + "\" document is stored; the opponents race without their stats");
        SetStatus(true, true, string.Empty);
    }

    void ReadEntries(JToken section)
    {
        foreach (KeyValuePair<string, JObject> member in DataDocument.ObjectMembers(section, "NamedAssetTable", "entry"))
        {
            var entry = new NamedAssetEntry { name = member.Key };
            ParseEntry(this, entry, member.Value);
            entries[member.Key] = entry;
        }
    }

    void ReadStats(JToken section)
    {
        var elements = section as JArray;
        if (elements == null)
            return;
        var records = new List<OpponentStatsRecord>();
        for (int i = 0; i < elements.Count; ++i)
        {
            var body = elements[i] as JObject;
            if (body == null)
            {
                Debug.LogError("NamedAssetTable: stats element " + i + " is not an object; it is skipped");
                continue;
            }
            var record = new OpponentStatsRecord();
            ParseStats(this, record, body);
            records.Add(record);
        }
        statsRecords = records.ToArray();
    }

    void ReadLevels(JToken section)
    {
        foreach (KeyValuePair<string, JObject> member in DataDocument.ObjectMembers(section, "NamedAssetTable", "level"))
        {
            var values = new LevelValues();
            ParseLevelValues(this, values, member.Value);
            levelValues[DataDocument.ToInt(new JValue(member.Key))] = values;
        }
    }

    public static void ParseEntry(NamedAssetTable table, NamedAssetEntry entry, JObject node)
    {
        entry.primaryRecords = ReadRecords(node["primary"] as JArray);
        entry.secondaryRecords = ReadRecords(node["secondary"] as JArray);
        if (entry.secondaryRecords.Length > MaxSecondaryRecords)
            Debug.LogError("NamedAssetTable: more secondary records than two: " + entry.secondaryRecords.Length);
    }

    public static void ParseStats(NamedAssetTable table, OpponentStatsRecord record, JObject node)
    {
        ReadKind(node, "kindA", "amountA", out record.kindA, out record.amountA);
        ReadKind(node, "kindB", "amountB", out record.kindB, out record.amountB);
        ReadKind(node, "kindC", "amountC", out record.kindC, out record.amountC);
        record.baseValue = Float(node, "baseValue", record.baseValue);
        record.easeOffDistance = Float(node, "easeOffDistance", record.easeOffDistance);
        record.catchUpDistance = Float(node, "catchUpDistance", record.catchUpDistance);
        record.slowMultiplier = Float(node, "slowMultiplier", record.slowMultiplier);
        record.fastMultiplier = Float(node, "fastMultiplier", record.fastMultiplier);
        record.normalMultiplier = Float(node, "normalMultiplier", record.normalMultiplier);
        record.minimumMultiplier = Float(node, "minimumMultiplier", record.minimumMultiplier);
        record.abilityUses = (int)Float(node, "abilityUses", record.abilityUses);
        record.useCooldown = Float(node, "useCooldown", record.useCooldown);
        record.chargeReleases = (int)Float(node, "chargeReleases", record.chargeReleases);
        record.chargeReleaseDelay = Float(node, "chargeReleaseDelay", record.chargeReleaseDelay);
        record.integerD = (int)Float(node, "integerD", record.integerD);
        record.integerE = (int)Float(node, "integerE", record.integerE);
        record.integerF = (int)Float(node, "integerF", record.integerF);
        record.floatG = Float(node, "floatG", record.floatG);
    }

    public static void ParseLevelValues(NamedAssetTable table, LevelValues values, JObject node)
    {
        values.valueOne = DataDocument.ToInt(node["one"]);
        values.valueTwo = DataDocument.ToInt(node["two"]);
    }

    static AssetRecord[] ReadRecords(JArray array)
    {
        if (array == null)
            return new AssetRecord[0];
        var records = new List<AssetRecord>();
        foreach (JToken element in array)
        {
            var body = element as JObject;
            if (body == null)
            {
                Debug.LogError("NamedAssetTable: an asset record is not an object; it is skipped");
                continue;
            }
            records.Add(new AssetRecord
            {
                itemId = DataDocument.ToText(body["item"]),
                variantText = DataDocument.ToText(body["variant"]),
                extraText = DataDocument.ToText(body["extra"]),
                amount = DataDocument.ToInt(body["amount"]),
            });
        }
        return records.ToArray();
    }

    static void ReadKind(JObject node, string kindKey, string amountKey, out int kind, out int amount)
    {
        if (IsAbsent(node[kindKey]))
        {
            kind = 0;
            amount = 0;
            return;
        }
        kind = KeyedListRegistry.ParseKind(DataDocument.ToText(node[kindKey]));
        amount = DataDocument.ToInt(node[amountKey]);
    }

    static float Float(JObject node, string key, float fallback)
    {
        JToken token = node[key];
        return IsAbsent(token) ? fallback : DataDocument.ToFloat(token);
    }

    static bool IsAbsent(JToken token)
    {
        return token == null || token.Type == JTokenType.Null;
    }
}
