// A bundle of the manifest that is not installed at its listed version.
public sealed class MissingBundle
{
    public string group;
    public string name;
    public int version;

    public MissingBundle(string group, string name, int version)
    {
        this.group = group;
        this.name = name;
        this.version = version;
    }
}
