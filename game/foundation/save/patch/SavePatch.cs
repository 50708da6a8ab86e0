using System.Collections.Generic;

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
