namespace OrvexEngine.UI
{
    public enum ColorLerpMode
    {
        AllChannels = 0,
        ColorOnly = 1,
        AlphaOnly = 2,
    }
}
