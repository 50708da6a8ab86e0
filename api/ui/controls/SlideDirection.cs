namespace OrvexEngine.UI
{
    public enum SlideDirection { Rightward = 0, Leftward = 1, Upward = 2, Downward = 3 }
}
