using OrvexEngine;

// A hold notice with a button that acknowledges it: both acknowledge events
// go out, then it closes as accepted.
public class AcknowledgeNoticePopup : HoldNoticePanel
{
    public const string NoticeAcknowledgedEvent = "NoticeAcknowledged";
    public const string NoticeFollowUpEvent = "NoticeFollowUp";

    public UIItem acknowledgeButton;

    public override void SetArguments(EventPayload arguments)
    {
        base.SetArguments(arguments);
        if (acknowledgeButton != null)
            acknowledgeButton.onClick += b => OnAcknowledge();
    }

    public void OnAcknowledge()
    {
        EventBus.Broadcast(NoticeAcknowledgedEvent);
        EventBus.Broadcast(NoticeFollowUpEvent);
        Close(new EventPayload(new object[] { AcceptResult }));
    }
}
