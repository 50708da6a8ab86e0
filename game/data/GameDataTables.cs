using System;
using System.Collections.Generic;
using System.Linq;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The game's definition tables, read from the "game_data" document:
//   { "tables": [ { "<id>": { "stats": [numbers], "powerup": "<kind>" } }, ... ],
//     "bonus": [numbers] }
// The bonus list adds to the combined stat of its index.
public sealed class GameDataTables
{
    public const string DocumentKey = "game_data";
    public const int SpeedBonusStat = 4;
    // The index that never combines.
    public const int UncombinedStat = 10;

    static GameDataTables instance;

    readonly List<Dictionary<string, DefinitionEntry>> tables = new List<Dictionary<string, DefinitionEntry>>();
    float[] bonus = new float[0];
    readonly List<StatTable> statTables = new List<StatTable>();
    readonly Dictionary<string, ProjectileSettings> projectileSettings = new Dictionary<string, ProjectileSettings>();

    public static GameDataTables Instance
    {
        get
        {
            if (instance == null)
            {
                instance = new GameDataTables();
                instance.Load();
            }
            return instance;
        }
    }

    public static void Reset()
    {
        instance = null;
    }

    // The start-up step that reads the document again once the stored texts
    // are in.
    public static readonly DataTableStartup Startup = new DataTableStartup("GameDataTables", LoadTables);

    public static void LoadTables()
    {
        instance = new GameDataTables();
        instance.Load();
        // From here on the save finds its items and default grants, the shop's
        // cards and level displays the definitions, and the ownables' upgrade
        // grants their levels.
        FoundationServices.DataTables = Service;
        FoundationServices.DefinitionTables = Service;
        OwnableCatalog.Upgrades = Service;
    }

    static readonly GameDataTableService Service = new GameDataTableService();

    // The definition of an id in a table; none for a null or absent id.
    public DefinitionEntry TryGetEntry(int table, string id)
    {
        DefinitionEntry entry;
        if (id == null || table < 0 || table >= tables.Count || !tables[table].TryGetValue(id, out entry))
            return null;
        return entry;
    }

    // The projectile tuning of a racer kind; none when the kind has none.
    public ProjectileSettings GetProjectileSettings(string kind)
    {
        ProjectileSettings settings;
        return kind != null && projectileSettings.TryGetValue(kind, out settings) ? settings : null;
    }

    public void SetProjectileSettings(string kind, ProjectileSettings settings)
    {
        projectileSettings[kind] = settings;
    }

    // The ids of a table in document order; empty for an unknown table.
    public List<string> GetTableEntries(int table)
    {
        return table >= 0 && table < tables.Count ? new List<string>(tables[table].Keys) : new List<string>();
    }

    public DefinitionPair GetPair(string firstId, string secondId)
    {
        return new DefinitionPair(TryGetEntry(0, firstId), TryGetEntry(1, secondId));
    }

    // The pair of the player's two selected items.
    public DefinitionPair GetSelectedEntries()
    {
        PlayerSaveData data = SaveManager.Data;
        return GetPair(data.GetSelectedItemId(0), data.GetSelectedItemId(1));
    }

    // The two definitions' stat plus the bonus of that index; 0 for index 10.
    public static float GetCombinedStat(DefinitionPair pair, int index)
    {
        if (index == UncombinedStat)
            return 0f;
        float sum = Instance.GetBonus(index);
        if (pair != null && pair.first != null)
            sum += pair.first.GetStat(index);
        if (pair != null && pair.second != null)
            sum += pair.second.GetStat(index);
        return sum;
    }

    public float GetBonus(int index)
    {
        return index >= 0 && index < bonus.Length ? bonus[index] : 0f;
    }

    // The shown form of a stat; a stat without a table is shown as it is.
    public StatTable GetStatTable(int stat)
    {
        return stat >= 0 && stat < statTables.Count ? statTables[stat] : StatTable.Plain;
    }

    void Load()
    {
        JObject document = DataDocument.ReadObject(DocumentKey);
        if (document == null)
            return;
        var tableList = document["tables"] as JArray;
        if (tableList != null)
        {
            foreach (JToken tableToken in tableList)
            {
                var table = new Dictionary<string, DefinitionEntry>();
                tables.Add(table);
                var definitions = tableToken as JObject;
                if (definitions == null)
                {
                    Debug.LogError("GameDataTables: table " + (tables.Count - 1) + " is not an object; it is left empty");
                    continue;
                }
                foreach (KeyValuePair<string, JToken> member in definitions)
                    table[member.Key] = ReadEntry(member.Key, member.Value as JObject);
            }
        }
        bonus = ReadNumbers(document["bonus"] as JArray);
        var stats = document["stat_tables"] as JArray;
        if (stats != null)
            foreach (JToken stat in stats)
                statTables.Add(StatTable.Read(stat as JObject));
    }

    static DefinitionEntry ReadEntry(string id, JObject body)
    {
        var entry = new DefinitionEntry { id = id };
        if (body == null)
            return entry;
        entry.stats = ReadNumbers(body["stats"] as JArray);
        entry.powerupKind = DataDocument.ToText(body["powerup"]);
        entry.SlotIds = ReadTexts(body["slots"] as JArray);
        entry.AlternateSlotIds = ReadTexts(body["alt_slots"] as JArray);
        entry.levelCount = DataDocument.ToInt(body["levels"]);
        entry.specialPose = DataDocument.ToInt(body["special_pose"]) != 0;
        entry.Prices = ReadTexts(body["prices"] as JArray);
        entry.VariantFiles = DefinitionEntry.ReadVariantFiles(body["variants"] as JObject);
        entry.VariantIds = DefinitionEntry.ReadVariantIds(body["variants"] as JObject);
        entry.nameKey = DataDocument.ToText(body["name"]);
        entry.spriteCollection = DataDocument.ToText(body["sprites"]);
        entry.iconName = DataDocument.ToText(body["icon"]);
        entry.CardSpriteNames = ReadTexts(body["card_sprites"] as JArray);
        entry.ReadShopFields(body);
        entry.ReadRiderFields(body);
        entry.ReadLevelFields(body);
        var statEntries = body["stat_entries"] as JArray;
        if (statEntries != null)
            foreach (JObject stat in statEntries.OfType<JObject>())
                entry.StatEntries.Add(new DefinitionStat
                {
                    type = DataDocument.ToInt(stat["type"]),
                    value = DataDocument.ToFloat(stat["value"]),
                    templateKey = DataDocument.ToText(stat["template"]),
                    iconName = DataDocument.ToText(stat["icon"]),
                });
        var abilities = body["abilities"] as JArray;
        if (abilities != null)
        {
            entry.Abilities = new List<AbilityRecord>();
            foreach (JObject ability in abilities.OfType<JObject>())
                entry.Abilities.Add(new AbilityRecord
                {
                    Name = DataDocument.ToText(ability["name"]),
                    Kind = DataDocument.ToInt(ability["kind"]),
                    Value = DataDocument.ToFloat(ability["value"]),
                    Key = DataDocument.ToText(ability["key"]),
                    LinkedDefinitionId = DataDocument.ToText(ability["linked"]),
                    TextKey = DataDocument.ToText(ability["text"]),
                    BadgeName = DataDocument.ToText(ability["badge"]),
                });
        }
        return entry;
    }

    static List<string> ReadTexts(JArray array)
    {
        var texts = new List<string>();
        if (array != null)
            foreach (JToken token in array)
                texts.Add(DataDocument.ToText(token));
        return texts;
    }

    internal static float[] ReadNumbers(JArray array)
    {
        if (array == null)
            return new float[0];
        var numbers = new float[array.Count];
        for (int i = 0; i < numbers.Length; ++i)
            numbers[i] = DataDocument.ToFloat(array[i]);
        return numbers;
    }
}
