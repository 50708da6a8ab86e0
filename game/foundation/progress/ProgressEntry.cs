// One counted goal of a progress tracker.
public sealed class ProgressEntry
{
    public string key;
    public string name;
    public int progress;
    public int target;
    public bool completed;
    public int extra;
}
