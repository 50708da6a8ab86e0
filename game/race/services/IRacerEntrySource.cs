// A race session that keeps racer entries: the first one is what the
// player's loadout is set up from.
public interface IRacerEntrySource
{
    RacerEntry FirstRacerEntry { get; }
}
