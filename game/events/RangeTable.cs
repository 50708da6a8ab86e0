public sealed class RangeTable
{
    public string Key;
    public ValueRange[] Ranges;
}
