using OrvexEngine;

// A popup without arguments, accepted only for the accept result.
public class StaticAcceptPopup : MenuPanel
{
    public override void Close(EventPayload result)
    {
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }
}
