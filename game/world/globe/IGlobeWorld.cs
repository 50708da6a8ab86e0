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

// One level entry of a world: its kind, and the anchor of its face it stands at.
public interface IGlobeLevel
{
    string Id { get; }
    int Kind { get; }
    int AnchorIndex { get; }
}

// The level marker a face places at an anchor for each level.
public interface ILevelMarker
{
    void SetUp(IGlobeLevel level, OrvexEngine.Object settingA, OrvexEngine.Object settingB);
}
