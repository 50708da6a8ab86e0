// Puts a race setup and the player's saved selections into the race about to
// start, once both selections exist.
public static class LoadoutCheck
{
    // With refresh the race state is reset first; false when a selection is missing.
    public static bool CheckSecondSelection(string setupName, bool refresh)
    {
        if (refresh)
            RaceState.Reset();
        PlayerSaveData data = SaveManager.Data;
        if (data == null || string.IsNullOrEmpty(data.selectedItemIds[0]) || string.IsNullOrEmpty(data.selectedItemIds[1]))
            return false;
        RaceSettings settings = RaceSession.Settings ?? (RaceSession.Settings = new RaceSettings());
        settings.trackSet = string.IsNullOrEmpty(setupName) ? PlayerSaveData.DefaultSelectionName : setupName;
        LoadoutRecord loadout = settings.loadout ?? (settings.loadout = new LoadoutRecord());
        loadout.firstDefinitionId = data.selectedItemIds[0];
        loadout.secondDefinitionId = data.selectedItemIds[1];
        return true;
    }

    // The check for a race about to be set up: a refresh starts the race's
    // counts afresh, but the content the race was entered for stays its own.
    public static bool CheckForRace(string setupName, bool refresh)
    {
        string content = RaceState.currentContentId;
        bool valid = CheckSecondSelection(setupName, refresh);
        RaceState.currentContentId = content;
        return valid;
    }
}
