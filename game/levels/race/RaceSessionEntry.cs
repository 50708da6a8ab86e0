// The session's first racer entry, which the player's loadout is set up from.
public partial class RaceSession : IRacerEntrySource
{
    public RacerEntry firstRacerEntry = new RacerEntry();

    public RacerEntry FirstRacerEntry
    {
        get { return firstRacerEntry; }
    }
}
