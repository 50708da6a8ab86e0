using System.Collections.Generic;

// The data tables as the foundation asks for them: for the save (its owned
// items and its fresh-save grants) the definitions of GameDataTables and the
// active perks' stats of DefinitionRecord; for the shop's cards and level
// displays the definitions as records and the per-stat tables. It keeps
// nothing itself, so it always answers from the tables last loaded. The
// tables list no definition granted by default, so only the save's own
// default items are granted. For the ownables' upgrade grants it answers
// the definitions' saved levels.
public sealed class GameDataTableService : IGameDataTables, IDefinitionTables, IUpgradeLevels
{
    public IList<string> GetTableEntries(int table)
    {
        return GameDataTables.Instance.GetTableEntries(table);
    }

    public string TryGetEntryId(int table, string id)
    {
        return GameDataTables.Instance.TryGetEntry(table, id) != null ? id : null;
    }

    public bool IsGrantedByDefault(int table, string id)
    {
        return false;
    }

    public float GetActiveStatValue(int stat)
    {
        return DefinitionRecord.Instance.GetStatValue(stat);
    }

    public IDefinitionRecord TryGetRecord(int table, string id)
    {
        return GameDataTables.Instance.TryGetEntry(table, id);
    }

    public float StatMultiplier(int stat, float value)
    {
        return GameDataTables.Instance.GetStatTable(stat).Apply(value);
    }

    public float StatBaseValue(int stat)
    {
        return GameDataTables.Instance.GetStatTable(stat).baseValue;
    }

    public int StatBaseCount(int stat)
    {
        return stat >= StatTable.FirstStatWithoutBase ? 0 : GameDataTables.Instance.GetStatTable(stat).baseCount;
    }

    // A definition of one level has nothing to raise.
    public bool TryGetLevel(int table, string id, out int level, out int lastLevelIndex)
    {
        DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(table, id);
        level = 0;
        lastLevelIndex = 0;
        if (entry == null || entry.levelCount < 2)
            return false;
        level = entry.GetSavedFlag();
        lastLevelIndex = entry.LastLevelIndex;
        return true;
    }

    public void SetSavedLevel(int table, string id, int level)
    {
        DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(table, id);
        if (entry != null)
            entry.SetSavedLevel(level);
    }
}
