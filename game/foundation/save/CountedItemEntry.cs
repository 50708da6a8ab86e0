// A counted item of the save: its key, its count and a second number.
public sealed class CountedItemEntry
{
    public string key;
    public int count;
    public int second;
}
