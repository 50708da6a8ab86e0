using System.Collections;
using System.Collections.Generic;

// What the world map screen needs of the menus, the saved data and the
// content catalogue.
public interface IWorldMapServices
{
    // The saved current level id and the catalogue's default level id (empty when none).
    string CurrentLevelId { get; }
    string DefaultLevelId { get; }
    // The level the default level links to.
    string DefaultLinkedLevelId { get; }
    // The total size of the saved progress lists.
    int ProgressCount { get; }
    List<string> FocusList { get; }
    List<string> MissionIds { get; }
    // The group of a saved mission id; null when the mission manager does not know it.
    string MissionGroupOf(string missionId);
    List<string> AnnouncedLevels { get; }
    // The level the last entry of the catalogue's content list links to.
    string FinalContentLevelId { get; }
    bool IsCompleted(string levelId);
    void Save();
    // Shows a popup through the screen manager; the routine ends when it closes.
    IEnumerator ShowPopup(string popup, object argument);
}
