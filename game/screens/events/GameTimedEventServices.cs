using System.Collections;
using OrvexEngine;

// The timed events' race set-up as the game answers it: the backend
// adapter's player id, the fade overlay's cover, the event kept as the
// current one, the start-up step gate as the shared hold, the event's level
// chosen by its tile set's name, no tutorial, and the race launch the
// menu's launch panel answers.
public sealed class GameTimedEventServices : ITimedEventServices
{
    public const int NoTutorialStage = 10000;
    // The choice of the level by its name.
    public const int LevelChoiceByName = 7;

    // The event whose race is being started or runs; empty for no event.
    public static string CurrentEventId = string.Empty;

    // The event whose race ended, no longer the current one.
    public static string TakeCurrentEvent()
    {
        string taken = CurrentEventId;
        CurrentEventId = string.Empty;
        return taken;
    }

    // A race left for the menu without its results is no longer the
    // event's: the next race, whichever it is, counts for no event.
    public static void DropCurrentEvent()
    {
        if (string.IsNullOrEmpty(CurrentEventId))
            return;
        Debug.Log("Timed events: the race of " + CurrentEventId + " was left; the next race is no event's");
        CurrentEventId = string.Empty;
    }

    public string BackendUserKey
    {
        get { return BackendAdapter.Instance != null ? BackendAdapter.Instance.GetUserId() : null; }
    }

    public IEnumerator FadeOut()
    {
        return FadeOverlay.Exists ? FadeOverlay.Instance.CreateHideRoutine(null, true) : null;
    }

    public void PrepareEventRace(EventWindow entry, ContentDefinition definition)
    {
        CurrentEventId = entry != null ? entry.Id : string.Empty;
        Debug.Log("Timed events: the race of " + CurrentEventId + " is set up");
    }

    public bool Held
    {
        get { return StartupStepGate.Busy; }
    }

    public void StartEventRace(EventWindow entry, ContentDefinition definition)
    {
        string tileset = definition != null ? definition.TilesetName : null;
        Tutorial.SetStage(NoTutorialStage);
        string level = IndexedChoice.ChooseValue(LevelChoiceByName, tileset);
        if (!string.IsNullOrEmpty(level) && IndexedChoice.Exists)
            IndexedChoice.Instance.SelectByName(level);
        EventBus.Broadcast(RaceLaunchPanel.LaunchRequestEvent, string.Empty);
    }
}
