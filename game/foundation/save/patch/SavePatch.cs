using System.Collections.Generic;

public enum PatchOperation
{
    Set = 0,
    Add = 1,
    Command = 2,
}

public enum PatchValueType
{
    Int = 0,
    Float = 1,
    String = 2,
}

// One change of a save patch: a saved value to set or add to, or a command.
public sealed class SavePatchChange
{
    public string Key;
    public string Value;
    public string Command;
    public string Argument;
    public PatchOperation Operation;
    public PatchValueType ValueType;
}

// The changes that bring saved data up to one version; ordered by version,
// equal only to itself.
public sealed class SavePatch : System.IComparable<SavePatch>
{
    public List<SavePatchChange> Changes = new List<SavePatchChange>();
    public int Version;

    public int CompareTo(SavePatch other)
    {
        return other == null ? 1 : Version.CompareTo(other.Version);
    }
}
