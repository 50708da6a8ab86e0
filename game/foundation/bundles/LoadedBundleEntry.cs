// A bundle the loading routines keep: its name and a number of theirs.
public sealed class LoadedBundleEntry
{
    readonly string name;
    readonly int number;

    public LoadedBundleEntry(string name, int number)
    {
        this.name = name;
        this.number = number;
    }

    public string Name
    {
        get { return name; }
    }

    public int Number
    {
        get { return number; }
    }
}
