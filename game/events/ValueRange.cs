public sealed class ValueRange
{
    public string Name;
    public int Min;
    public int Max;
}
