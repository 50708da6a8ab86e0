namespace OrvexEngine.EventSystems
{
    public enum ButtonFrameState
    {
        Pressed = 0,
        Released = 1,
        PressAndRelease = 2,
        Unchanged = 3,
    }
}
