using System.Collections.Generic;

// The data tables as the foundation asks for them (the save's owned items
// and its fresh-save grants): the definitions of GameDataTables, the active
// perks' stats of DefinitionRecord. The tables list no definition granted
// by default, so only the save's own default items are granted.
public sealed class GameDataTableService : IGameDataTables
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
}
