namespace OrvexEngine.UI
{
    public enum ContentFit
    {
        None = 0,
        Minimum = 1,
        Preferred = 2,
    }
}
