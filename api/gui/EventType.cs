namespace OrvexEngine
{
    // The kinds of GUI event; the codes are the native event record's.
    public enum EventType
    {
        ButtonPress = 0,
        ButtonRelease = 1,
        PointerMoved = 2,
        PointerDragged = 3,
        KeyPressed = 4,
        KeyReleased = 5,
        WheelScrolled = 6,
        RepaintPass = 7,
        LayoutPass = 8,
        DragHover = 9,
        DragDrop = 10,
        Ignored = 11,
        Consumed = 12,
        CommandCheck = 13,
        CommandExecute = 14,
    }
}
