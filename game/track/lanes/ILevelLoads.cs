// The level operations of a level switch; each answers what the routine
// waits on.
public interface ILevelLoads
{
    object LoadSingle(string levelName);
    object LoadAdditive(string levelName);
    object UnloadUnusedAssets();
}
