using System.Collections;
using OrvexEngine;

// A message that stays at least MinimumSeconds of game time after it opened,
// unless the busy-finished event forces it closed.
public class HoldNoticePanel : MenuPanel
{
    public const float MinimumSeconds = 2.0f;

    public LocalizedTextMesh messageText;
    public float openedAt;

    public override void SetArguments(EventPayload arguments)
    {
        NoticePanel.SetMessage(messageText, arguments);
        EventBus.AddListener(PopupEvents.BusyFinished, this, OnBusyFinished);
        openedAt = Time.time;
    }

    public bool HasHeldLongEnough
    {
        get { return Time.time - openedAt > MinimumSeconds; }
    }

    void OnBusyFinished(EventPayload payload)
    {
        bool forced = payload.Is<bool>(0) && payload.Get<bool>(0);
        if (forced || HasHeldLongEnough)
            Close(new EventPayload(new object[] { AcceptResult }));
        else
            StartCoroutine(CloseWhenHeld());
    }

    IEnumerator CloseWhenHeld()
    {
        while (!HasHeldLongEnough)
            yield return null;
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
