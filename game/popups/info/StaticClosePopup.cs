using OrvexEngine;

// A popup without arguments that every close accepts.
public class StaticClosePopup : MenuPanel
{
    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
