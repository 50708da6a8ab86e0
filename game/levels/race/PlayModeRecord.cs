// The play mode a race runs in: its id and the row of the speed curve.
// A scene keeps its own (PlayModeHolder).
[System.Serializable]
public sealed class PlayModeRecord
{
    public string id;
    public int level;
    // The kind of run (2: the daily bonus race) and its option.
    public int mode;
    public int modeOption;
}
