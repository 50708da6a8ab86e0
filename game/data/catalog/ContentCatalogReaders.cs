// The catalogue as the foundation widgets, the popups and the mission
// manager read it. Every call goes through ContentCatalog.Instance, so a
// reset catalogue is seen at once.
public sealed class ContentCatalogReaders : IContentCatalog, IPopupContentCatalog, IMissionContent
{
    static ContentCatalog Catalog
    {
        get { return ContentCatalog.Instance; }
    }

    // The race's current entry, when the catalogue knows it.
    public string CurrentContentId
    {
        get
        {
            ContentDefinition definition = Catalog.TryGetDefinition(RaceState.currentContentId);
            return definition != null ? definition.Id : null;
        }
    }

    public ContentDefinition TryGetDefinition(string id)
    {
        return Catalog.TryGetDefinition(id);
    }

    // Groups carry no name of their own.
    public string GetEntryName(string entryId)
    {
        return null;
    }

    public bool IsDefinitionUnlocked(ContentDefinition definition)
    {
        return Catalog.IsUnlockable(definition, false);
    }

    public bool? GetEntryFlag(string entryId)
    {
        ContentDefinition definition = Catalog.TryGetDefinition(entryId);
        return definition != null ? definition.RaceFlag : (bool?)null;
    }

    public int GetEntryValue(string entryId)
    {
        ContentDefinition definition = Catalog.TryGetDefinition(entryId);
        return definition != null ? definition.IntegerC : 0;
    }

    public int GetEntryKind(string entryId)
    {
        ContentDefinition definition = Catalog.TryGetDefinition(entryId);
        return definition != null ? (int)definition.Type : 0;
    }

    public void GrantContentRewards(string entryId)
    {
        ContentRewardGrant.Grant(Catalog.TryGetDefinition(entryId));
    }
}
