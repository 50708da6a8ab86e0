using OrvexEngine;

// A plain information panel: any button closes it accepted; the info
// button also announces that the information was viewed.
public class InfoPanel : MenuPanel
{
    public const string InfoButton = "info";
    public const string InfoViewedEvent = "InfoViewed";

    public override void Close(EventPayload result)
    {
        if (string.Equals(Argument(result, 0) as string, InfoButton, System.StringComparison.Ordinal))
            EventBus.Broadcast(InfoViewedEvent);
        accepted = true;
    }
}
