// A racer the loader prepared for the roster: its item, its variant, its
// loadout and its stats record index in the asset table.
public sealed class RacerLoadRequest
{
    public string itemId;
    public string variant;
    public string[] texts = new string[0];
    public string[] kinds = new string[0];
    public bool isRacer;
    public int statsIndex;
    public LoadoutRecord loadout;
}
