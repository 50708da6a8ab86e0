namespace OrvexEngine.UI
{
    public enum ResolutionMatchMode
    {
        BlendWidthHeight = 0,
        UseSmallerRatio = 1,
        UseLargerRatio = 2,
    }
}
