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
