using OrvexEngine;

// One record of the bundle registry: the bundle (null after a failed
// download, or once unloaded), what it was requested as, and its unload level.
public sealed class LoadedBundle
{
    public AssetBundle Bundle;
    public readonly string Name;
    public readonly int Version;
    public int Level;

    public LoadedBundle(string name, int version, int level)
    {
        Name = name;
        Version = version;
        Level = level;
    }
}
