// One bundle of a plug-in channel group.
public class BundleEntry
{
    public string group;
    public string name;
    public int version;
    public bool requested;
    // Cleared when the entry is requested.
    public bool failed;

    // The kind text names the list the entry came from; it is not kept.
    public BundleEntry(string kind, string group, string name, int version)
    {
        this.group = group;
        this.name = name;
        this.version = version;
    }
}
