using System.Collections.Generic;

// The roster tables as ResolveEntry searches them (table 0 riders, 1 items).
public interface ICatalogRoster
{
    IList<string> EntryIds(int table);
    // Its own unlock definition is satisfied.
    bool IsUnlocked(int table, string id);
    // The player holds its default variant.
    bool IsOwned(int table, string id);
    int Price(int table, string id);
    bool TryParseStat(string name, out int stat);
    int StatAtLevel(int table, string id, int stat, int level);
    int SavedLevel(int table, string id);
    int LastLevelIndex(int table, string id);
    string SelectedId(int table);
}
