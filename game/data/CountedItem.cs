// An item of the counted-item catalogue: its title key, the level it races
// on and the race's track item with its music.
public sealed class CountedItem
{
    public string id;
    public string titleKey;
    // The key of the item's picture text.
    public string imageKey;
    public string levelName;
    public string trackItem;
    public string musicName;
    // Missions completed while racing it count for the race session.
    public bool bonus;
}
