// A message that closes itself when a login attempt ends or a screen stops
// its pending requests, whichever comes first.
public class WaitNoticePanel : MenuPanel
{
    public LocalizedTextMesh messageText;

    public override bool ClosesOnBackKey
    {
        get { return false; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        NoticePanel.SetMessage(messageText, arguments);
        EventBus.AddListener(PopupEvents.SocialLoginSucceeded, this, p => Close(new EventPayload(new object[0])));
        EventBus.AddListener(PopupEvents.SocialLoginFailed, this, p => Close(new EventPayload(new object[0])));
        EventBus.AddListener(PopupEvents.RequestsStopped, this, p => Close(new EventPayload(new object[0])));
    }

    public override void Close(EventPayload result)
    {
        EventBus.RemoveListenersOf(this);
        accepted = true;
    }
}
