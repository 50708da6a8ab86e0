// What the launch panel needs of the race set-up: the launch mode the race
// starts in, the special launch manager's own race, the race of the content
// chosen for the saved tileset, and the request shown for a locked rider.
public interface IRaceLaunchServices
{
    int LaunchMode { get; set; }
    // Sets the launch mode to 2 and starts the special race.
    void LaunchSpecial();
    void StartSelectedContentRace();
    PopupDescriptor LockedItemRequest(string itemId);
}

public static class RaceLaunchServices
{
    public static IRaceLaunchServices Current;
    // The level the launch asked for (the map's race names its own); empty
    // for the set-up's default race.
    public static string LevelName = string.Empty;
    // The race launched last was entered from a node of the map, whose
    // return panel belongs after it; every launch sets it anew.
    public static bool StartedFromMap;
}
