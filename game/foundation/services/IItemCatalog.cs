// The item catalogue: the localization key of an item's display name, or
// null when the catalogue has no item of that id.
public interface IItemCatalog
{
    string GetDisplayNameKey(string id);
}
