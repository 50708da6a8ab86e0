// A peer known by name, with the object that announced it.
public sealed class PeerNameEntry
{
    public PeerNameEntry(object owner, string name)
    {
        Owner = owner;
        Name = name;
    }

    public object Owner { get; private set; }
    public string Name { get; private set; }
}
