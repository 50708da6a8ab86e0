// The content catalogue as the popups read it.
public interface IPopupContentCatalog
{
    // Null for an unknown or empty id.
    ContentDefinition TryGetDefinition(string id);
    // The name of the catalogue entry; null when there is none.
    string GetEntryName(string entryId);
    bool IsDefinitionUnlocked(ContentDefinition definition);
}
