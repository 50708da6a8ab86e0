using OrvexEngine;

// A wait the player may give up: it closes when the share's wait ends, and
// any other ending (its cancel button, the back key, every panel closing)
// tells the attempt that the player stopped waiting.
public class CancellableWaitPanel : MenuPanel
{
    public LocalizedTextMesh messageText;
    bool ended;

    public override void SetArguments(EventPayload arguments)
    {
        NoticePanel.SetMessage(messageText, arguments);
        EventBus.AddListener(SocialSharePanel.CloseWaitingPopupEvent, this,
                             p => Close(new EventPayload(new object[] { AcceptResult })));
    }

    public override void Close(EventPayload result)
    {
        if (ended)
            return;
        ended = true;
        EventBus.RemoveListenersOf(this);
        if (IsAccept(result))
        {
            accepted = true;
            return;
        }
        dismissed = true;
        EventBus.Broadcast(SocialSharePanel.WaitingCancelledEvent);
    }
}
