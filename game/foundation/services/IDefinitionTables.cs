// An item's definition record: identifier, category text, the text key of
// its shown name, current level (kept in the player's save), last level
// index and per-level stats (0 when the level or stat is out of range).
public interface IDefinitionRecord
{
    string Id { get; }
    string Category { get; }
    // Null when the definition names none.
    string NameKey { get; }
    int CurrentLevel { get; }
    int LastLevelIndex { get; }
    float StatAtLevel(int stat, int level);
    void SetCurrentLevel(int level);
    // The definition lists the variant among its own.
    bool HasVariant(string variant);
}

// The game data tables as the scene widgets read them: records by table
// number (0 or 1) and identifier, and the per-stat tables.
public interface IDefinitionTables
{
    // Null when the identifier is null or absent.
    IDefinitionRecord TryGetRecord(int table, string id);
    float StatMultiplier(int stat, float value);
    float StatBaseValue(int stat);
    // 0 for stat numbers of 10 and above.
    int StatBaseCount(int stat);
}

// The game's content catalogue: the identifier of the current content's
// definition, or null when it has none.
public interface IContentCatalog
{
    string CurrentContentId { get; }
}

// The shop as the upgrade panel uses it: the purchase of an item's next
// level, the cost of a level, and the shop screen's own handler for the
// upgrade button.
public interface IUpgradeShop
{
    System.Collections.IEnumerator Purchase(int category, string id);
    int LevelCost(int category, string id, int level);
    System.Action<ClickButton> PurchaseHandler { get; }
}
