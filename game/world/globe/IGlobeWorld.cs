using System.Collections.Generic;

// A world of the content catalogue as the globe sees it: the bundle of its
// scene, the counted item that gives its title, and its levels in order;
// Levels is null when the world has no list.
public interface IGlobeWorld
{
    string Id { get; }
    string ItemId { get; }
    string BundleName { get; }
    IList<IGlobeLevel> Levels { get; }
}
