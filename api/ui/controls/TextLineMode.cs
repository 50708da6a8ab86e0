namespace OrvexEngine.UI
{
    public enum TextLineMode
    {
        OneLine = 0,
        MultiLineSubmits = 1,
        MultiLineBreaks = 2,
    }
}
