// Broadcast with true while a popup holds the input, and with false after.
public static class PopupInput
{
    public const string HeldEvent = "PopupInputHeld";
}
