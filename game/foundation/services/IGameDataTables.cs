using System.Collections;
using System.Collections.Generic;

// The game data tables and the active perk definitions, as the save reads them.
public interface IGameDataTables
{
    // The identifiers of a table.
    IList<string> GetTableEntries(int table);
    // The definition's identifier, or null when the table has no such entry.
    string TryGetEntryId(int table, string id);
    bool IsGrantedByDefault(int table, string id);
    // A stat of the active perk definitions (0 when none).
    float GetActiveStatValue(int stat);
}
