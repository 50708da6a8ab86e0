// Upgrade levels of item definitions (the game data tables), by table.
public interface IUpgradeLevels
{
    // False when the table has no upgradeable definition of that id.
    bool TryGetLevel(int table, string id, out int level, out int lastLevelIndex);
    void SetSavedLevel(int table, string id, int level);
}
