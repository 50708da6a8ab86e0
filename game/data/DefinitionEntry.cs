using System;
using System.Collections.Generic;

// One definition of a data table: its id, its stats by index and, in table
// 0, a power-up kind name.
public sealed partial class DefinitionEntry
{
    public string id;
    public float[] stats = new float[0];
    public string powerupKind;
    // One entry per slot position: a fixed id or SlotPlaceholder.
    public List<string> SlotIds = new List<string>();
    public List<string> AlternateSlotIds = new List<string>();
    // Set only on an ability definition (a first-table entry with an
    // "abilities" list); null on every other entry.
    public List<AbilityRecord> Abilities;
    public int levelCount;
    // Characters whose rival model takes the special-pose controller.
    public bool specialPose;
    // The ids of the entry's prices; the first is its main price.
    public List<string> Prices = new List<string>();
    // What the menus show: the name's text key, the picture's sprite
    // collection and the icon's sprite name.
    public string nameKey;
    public string spriteCollection;
    public string iconName;
    // The stats the item screens list, in document order.
    public List<DefinitionStat> StatEntries = new List<DefinitionStat>();

    public const string SlotPlaceholder = "*";

    public bool IsAbilityDefinition
    {
        get { return Abilities != null; }
    }

    // The first ability listed under the key; false without one.
    public bool TryGetAbility(string key, out AbilityRecord ability)
    {
        ability = Abilities != null ? Abilities.Find(a => string.Equals(a.Key, key, StringComparison.Ordinal)) : null;
        return ability != null;
    }

    public float GetStat(int index)
    {
        return index >= 0 && index < stats.Length ? stats[index] : 0f;
    }

    // The definition's saved level.
    public int GetSavedFlag()
    {
        int level;
        Dictionary<string, int> levels = SaveManager.Data.tableV;
        return levels != null && id != null && levels.TryGetValue(id, out level) ? level : 0;
    }

    public int LastLevelIndex
    {
        get { return Math.Max(levelCount - 1, 0); }
    }
}
