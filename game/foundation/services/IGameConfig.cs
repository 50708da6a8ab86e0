// The game configuration table as the foundation reads it: the save scheme's
// number and mask and the first run's amounts.
public interface IGameConfig
{
    // Absent keys log an error and give the table's sentinel.
    int GetInt(string key);
    // False and the default when absent.
    bool TryGetInt(string key, out int value, int defaultValue);
    // The table's lenient integer parse (0 for empty text).
    int ParseInt(string text);
}
