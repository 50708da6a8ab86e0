// The play mode a race runs in: its id and the row of the speed curve.
public sealed class PlayModeRecord
{
    public string id;
    public int level;
}

// The settings of the race being started.
public sealed class RaceSettings
{
    public int entryCost;
    public PlayModeRecord playMode;
    public string trackSet;
}
