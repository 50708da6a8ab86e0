public sealed class CatalogGlobeLevel : IGlobeLevel
{
    public string Id { get; private set; }
    public int Kind { get; private set; }
    public int AnchorIndex { get; private set; }

    public CatalogGlobeLevel(ContentDefinition definition, int anchorIndex)
    {
        Id = definition.Id;
        Kind = (int)definition.Type;
        AnchorIndex = anchorIndex;
    }
}
