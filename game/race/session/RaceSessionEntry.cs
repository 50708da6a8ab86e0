// The session's first racer entry, which the player's loadout is set up from,
// and the name of the track the race runs on.
public partial class RaceSession : IRacerEntrySource
{
    public RacerEntry firstRacerEntry = new RacerEntry();
    // The name of the race's current track record, which the level gives.
    public string trackName;

    bool entryFromSave;

    // An entry that names no definitions rides the save's selected rider and
    // board (read again each time: the player may choose anew between
    // races), so the player's health comes from their stats.
    public RacerEntry FirstRacerEntry
    {
        get
        {
            PlayerSaveData data = SaveManager.Data;
            if ((entryFromSave || string.IsNullOrEmpty(firstRacerEntry.firstDefinitionId)) && data != null)
            {
                firstRacerEntry.firstDefinitionId = data.GetSelectedItemId(0);
                firstRacerEntry.secondDefinitionId = data.GetSelectedItemId(1);
                entryFromSave = true;
            }
            return firstRacerEntry;
        }
    }
}
