// One tileset as the list screens hand it to a view.
public sealed class TilesetEntry
{
    // The tileset's name, also its key in the named asset table.
    public string name;
    public string spriteName;
    public string imageKey;
    public bool locked;
}
