namespace OrvexEngine.UI
{
    public enum AspectPolicy
    {
        None = 0,
        WidthDrivesHeight = 1,
        HeightDrivesWidth = 2,
        FitInsideParent = 3,
        CoverParent = 4,
    }
}
