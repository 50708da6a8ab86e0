using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// A definition as the shop's cards and level displays read it: its category
// text, its stats by upgrade level ("level_stats": one row of stats per
// level) and its saved level, which only rises by an announced change.
public sealed partial class DefinitionEntry : IDefinitionRecord
{
    public string category;
    public List<float[]> LevelStats = new List<float[]>();

    public string Id
    {
        get { return id; }
    }

    public string Category
    {
        get { return category; }
    }

    public string NameKey
    {
        get { return nameKey; }
    }

    public int CurrentLevel
    {
        get { return GetSavedFlag(); }
    }

    // 0 when the level or the stat is outside the level table.
    public float StatAtLevel(int stat, int level)
    {
        if (level < 0 || level >= LevelStats.Count)
            return 0f;
        float[] row = LevelStats[level];
        return stat >= 0 && stat < row.Length ? row[stat] : 0f;
    }

    public void SetCurrentLevel(int level)
    {
        SetSavedLevel(level);
    }

    // Stores the level in the save and saves it; a rise is announced with the
    // definition, so the missions count it.
    public void SetSavedLevel(int level)
    {
        PlayerSaveData data = SaveManager.Data;
        if (data == null || id == null)
            return;
        int before = GetSavedFlag();
        if (data.tableV == null)
            data.tableV = new Dictionary<string, int>();
        data.tableV[id] = level;
        SaveManager.Save();
        if (level > before)
            EventBus.Broadcast(ProgressEvents.DefinitionLevelChanged, this);
    }

    public bool HasVariant(string variant)
    {
        return variant != null && VariantIds.Contains(variant);
    }

    internal void ReadLevelFields(JObject body)
    {
        category = DataDocument.ToText(body["category"]);
        var rows = body["level_stats"] as JArray;
        if (rows == null)
            return;
        foreach (JToken row in rows)
            LevelStats.Add(GameDataTables.ReadNumbers(row as JArray));
    }
}
