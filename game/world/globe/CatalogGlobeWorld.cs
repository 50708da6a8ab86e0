using System.Collections.Generic;

// A group of the content catalogue as a world of the globe: its definitions
// are the world's levels, each standing at the anchor of its place in the
// group. A world without a bundle shows the globe's empty face.
public sealed class CatalogGlobeWorld : IGlobeWorld
{
    readonly List<IGlobeLevel> levels = new List<IGlobeLevel>();

    public string Id { get; private set; }
    public string ItemId { get; private set; }
    public string BundleName { get; private set; }

    public IList<IGlobeLevel> Levels
    {
        get { return levels; }
    }

    public CatalogGlobeWorld(ContentGroup group)
    {
        Id = group.Id;
        ItemId = group.Id;
        BundleName = string.IsNullOrEmpty(group.Extra) ? null : group.Extra;
        for (int i = 0; i < group.Definitions.Count; ++i)
            levels.Add(new CatalogGlobeLevel(group.Definitions[i], i));
    }

    // The catalogue's groups in its order; an empty list before it has loaded.
    public static IList<IGlobeWorld> FromCatalog(ContentCatalog catalog)
    {
        var worlds = new List<IGlobeWorld>();
        if (catalog == null)
            return worlds;
        List<ContentGroup> groups = catalog.GetOrderedGroups();
        if (groups != null)
            foreach (ContentGroup group in groups)
                if (group != null)
                    worlds.Add(new CatalogGlobeWorld(group));
        return worlds;
    }
}
