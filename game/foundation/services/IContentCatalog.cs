// The game's content catalogue: the identifier of the current content's
// definition, or null when it has none.
public interface IContentCatalog
{
    string CurrentContentId { get; }
}
