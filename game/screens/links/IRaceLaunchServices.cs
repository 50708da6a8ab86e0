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
