// The session's first racer entry, which the player's loadout is set up from,
// and the name of the track the race runs on.
public partial class RaceSession : IRacerEntrySource
{
    public RacerEntry firstRacerEntry = new RacerEntry();
    // The name of the race's current track record, which the level gives.
    public string trackName;

    public RacerEntry FirstRacerEntry
    {
        get { return firstRacerEntry; }
    }
}
