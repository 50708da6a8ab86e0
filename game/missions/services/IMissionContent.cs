// The current content entry as the general mission manager tests it.
public interface IMissionContent
{
    // Null when the catalogue has no definition of the entry.
    bool? GetEntryFlag(string entryId);
    int GetEntryValue(string entryId);
    int GetEntryKind(string entryId);
    // Grants the ownable items of the entry's definition, records them in
    // the save and shows the pending notices; nothing without a definition.
    void GrantContentRewards(string entryId);
}
