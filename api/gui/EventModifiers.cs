namespace OrvexEngine
{
    // Modifier keys held during a GUI event, as bits.
    [System.Flags]
    public enum EventModifiers
    {
        None = 0,
        ShiftFlag = 1,
        ControlFlag = 2,
        AltFlag = 4,
        CommandFlag = 8,
        KeypadFlag = 16,
        CapsLockFlag = 32,
        FunctionKeyFlag = 64,
    }
}
