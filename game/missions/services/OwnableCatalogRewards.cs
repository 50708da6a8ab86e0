// The missions' ownable grants from the ownable catalogue: a reward's id
// names a catalogue entry, which is granted whether owned or not (a reward
// may give the same bundle again).
public sealed class OwnableCatalogRewards : IOwnableGrants
{
    public bool HasEntry(string id)
    {
        return OwnableCatalog.Instance.TryGetEntry(id) != null;
    }

    public bool Grant(string id)
    {
        return OwnableCatalog.Instance.Grant(OwnableCatalog.Instance.TryGetEntry(id), false);
    }

    public void GrantDefault()
    {
        OwnableEntry fallback = OwnableCatalog.DefaultEntry;
        if (fallback != null)
            OwnableCatalog.Instance.Grant(fallback, false);
    }
}
