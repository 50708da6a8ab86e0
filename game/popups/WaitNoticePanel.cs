using OrvexEngine;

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
        foreach (string ending in new[] { PopupEvents.SocialLoginSucceeded, PopupEvents.SocialLoginFailed, PopupEvents.RequestsStopped })
        {
            string heard = ending;
            EventBus.AddListener(heard, this, p => EndOn(heard));
        }
    }

    void EndOn(string heard)
    {
        Debug.Log("WaitNoticePanel: " + name + " ends on " + heard);
        Close(new EventPayload(new object[0]));
    }

    public override void Close(EventPayload result)
    {
        EventBus.RemoveListenersOf(this);
        accepted = true;
    }
}
