namespace OrvexEngine.UI
{
    public enum PhysicalSizeUnit
    {
        Centimetre = 0,
        Millimetre = 1,
        Inch = 2,
        Point = 3,
        Pica = 4,
    }
}
