namespace OrvexEngine
{
    // Whether a control can take keyboard focus.
    public enum FocusType
    {
        Passive = 0,
        Keyboard = 1,
        Native = 2,
    }
}
