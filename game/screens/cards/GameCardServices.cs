using System;
using System.Collections.Generic;

// The game's card services: the progress steps are the content catalogue's
// keyed list of that name, each step's target its required objective
// points and the player's objective points the way there. The track
// statistic's key is the current tileset's timed event open now (the first
// in the catalogue's order whose content definition names the tileset),
// its value the player's own value of that key in the cloud; the card's
// button opens the tileset list. The server time is the backend adapter's.
public sealed class GameCardServices : ICardServices
{
    public const string ProgressListKey = "progress_steps";
    public const string TilesetPopup = "Tilesets";

    public ProgressStep Step(int index)
    {
        List<ContentDefinition> steps = ContentCatalog.Instance.GetKeyedDefinitions(ProgressListKey);
        if (index < 0 || index >= steps.Count)
            return null;
        int target = steps[index].RequiredObjectivePoints;
        int points = SaveManager.Data != null ? SaveManager.Data.objectivePoints : 0;
        return new ProgressStep { current = Math.Min(points, target), target = target };
    }

    // Null when no event of the tileset is open.
    public string TrackStatsKey()
    {
        string tileset = CurrentTileset();
        DateTime now = GameClock.Now().ToUniversalTime();
        foreach (EventWindow window in TimedEventCatalog.Instance.GetAllWindows())
        {
            if (window == null || !window.IsActiveAt(now))
                continue;
            ContentDefinition definition = ContentCatalog.Instance.TryGetDefinition(window.Id);
            if (definition != null && string.Equals(definition.TilesetName, tileset, StringComparison.OrdinalIgnoreCase))
                return window.Id;
        }
        return null;
    }

    // The current tileset's list popup; the flag asks it to show the entry.
    public PopupDescriptor TilesetRequest()
    {
        return new MenuPopupRequest(TilesetPopup, CurrentTileset(), true);
    }

    static string CurrentTileset()
    {
        string current = TilesetTransitionManager.Exists ? TilesetTransitionManager.Instance.CurrentTileset : null;
        if (string.IsNullOrEmpty(current))
            current = SaveManager.Data != null ? SaveManager.Data.GetSelectionNameOrDefault() : PlayerSaveData.DefaultSelectionName;
        return current;
    }

    public bool PlayerValuesReachable()
    {
        return CloudPlayerValues.SignedIn();
    }

    public void RequestPlayerValue(string key, Action<int> received, Action failed)
    {
        CloudPlayerValues.Request(key, received, failed);
    }

    public void RequestServerTime(Action<DateTime> received, Action failed)
    {
        if (BackendAdapter.Instance != null)
            BackendAdapter.Instance.RequestServerTime(received, failed);
        else
            failed();
    }
}
