using OrvexEngine;

public sealed class EngineLevelLoads : ILevelLoads
{
    public object LoadSingle(string levelName)
    {
        return Application.LoadLevelAsync(levelName);
    }

    public object LoadAdditive(string levelName)
    {
        return Application.LoadLevelAdditiveAsync(levelName);
    }

    public object UnloadUnusedAssets()
    {
        return Resources.UnloadUnusedAssets();
    }
}
