// One level entry of a world: its kind, and the anchor of its face it stands at.
public interface IGlobeLevel
{
    string Id { get; }
    int Kind { get; }
    int AnchorIndex { get; }
}
