using System;
using System.Collections.Generic;

// The game's card services: the progress steps are the content catalogue's
// keyed list of that name, each step's target its required objective
// points and the player's objective points the way there. The catalogue
// keeps no statistics key per tileset, so the track statistics card shows
// its unavailable image; its button opens the tileset list. The server time is the backend adapter's.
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

    public string TrackStatsKey()
    {
        return null;
    }

    // The current tileset's list popup; the flag asks it to show the entry.
    public PopupDescriptor TilesetRequest()
    {
        string current = TilesetTransitionManager.Exists ? TilesetTransitionManager.Instance.CurrentTileset : null;
        if (string.IsNullOrEmpty(current))
            current = SaveManager.Data != null ? SaveManager.Data.GetSelectionNameOrDefault() : PlayerSaveData.DefaultSelectionName;
        return new MenuPopupRequest(TilesetPopup, current, true);
    }

    public void RequestPlayerValue(string key, Action<int> received, Action failed)
    {
        failed();
    }

    public void RequestServerTime(Action<DateTime> received, Action failed)
    {
        if (BackendAdapter.Instance != null)
            BackendAdapter.Instance.RequestServerTime(received, failed);
        else
            failed();
    }
}
