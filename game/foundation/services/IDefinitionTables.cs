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
