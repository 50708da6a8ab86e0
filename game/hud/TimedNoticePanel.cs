using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A notice revealing its contents one after another, showing the race score
// and closing itself AutoCloseSeconds after it opened unless the timer is
// held. Its button stops the timer and hands the closing to another control.
public class TimedNoticePanel : MenuPanel
{
    public const float AutoCloseSeconds = 5.0f;
    public const string AutoCloseRoutine = "AutoClose";
    public const string RevealSequence = "reveal";
    // no payload
    public const string OpenedEvent = "TimedNoticeOpened";
    public const string NoticeShownEvent = "TimedNoticeShown";
    public const string ClosedEvent = "TimedNoticeClosed";
    public const string TimerHoldEvent = "TimedNoticeHold";
    public const string TimerReleaseEvent = "TimedNoticeRelease";
    // [PopupDescriptor]
    public const string DescriptorClearedEvent = "PopupDescriptorCleared";

    public LocalizedTextMesh valueLabel;
    public UIItem actionButton;
    public List<GameObject> revealObjects;
    public List<SequencePlayer> revealElements;
    public SequencePlayer lateElementA;
    public SequencePlayer lateElementB;
    public GameObject finalObject;
    // The control whose click closes this panel once the button was tapped.
    public UIItem closeTarget;
    public object pendingDescriptor;
    // The pause before the first part shows; the reward reveal uses a shorter one.
    public float revealDelay = 0.5f;

    public TimedNoticePanel()
    {
        revealObjects = new List<GameObject>();
        revealElements = new List<SequencePlayer>();
    }

    public override void SetArguments(EventPayload arguments)
    {
        if (valueLabel != null)
        {
            ScoreKeeper keeper = ScoreKeeper.Instance;
            long score = keeper != null ? (long)System.Math.Truncate(keeper.score) : 0;
            valueLabel.key = PopupDescriptor.FormatNumber(score);
            valueLabel.Refresh();
        }
        EventBus.Broadcast(OpenedEvent);
        EventBus.Broadcast(NoticeShownEvent);
        EventBus.AddListener(TimerHoldEvent, this, p => StopCoroutine(AutoCloseRoutine));
        EventBus.AddListener(TimerReleaseEvent, this, p => RestartAutoClose());
        EventBus.AddListener(DescriptorClearedEvent, this, OnDescriptorCleared);
        if (actionButton != null)
            actionButton.onClick += OnActionTapped;
        StartCoroutine(Reveal());
        StartCoroutine(AutoCloseRoutine);
    }

    // A release restarts the full wait, never a second one beside it.
    void RestartAutoClose()
    {
        StopCoroutine(AutoCloseRoutine);
        StartCoroutine(AutoCloseRoutine);
    }

    void OnDescriptorCleared(EventPayload payload)
    {
        if (pendingDescriptor is PopupKind09)
            pendingDescriptor = null;
    }

    void OnActionTapped(UIItem button)
    {
        StopCoroutine(AutoCloseRoutine);
        if (closeTarget != null)
            closeTarget.onClick = item => CloseNow();
    }

    public void CloseNow()
    {
        Close(new EventPayload(new object[0]));
    }

    IEnumerator Reveal()
    {
        yield return new WaitForSeconds(revealDelay);
        foreach (GameObject o in revealObjects)
        {
            if (o != null)
                o.SetActive(true);
            yield return new WaitForSeconds(0.05f);
        }
        yield return new WaitForSeconds(0.2f);
        foreach (SequencePlayer element in revealElements)
        {
            Play(element);
            yield return new WaitForSeconds(0.025f);
        }
        yield return new WaitForSeconds(0.2f);
        Play(lateElementA);
        Play(lateElementB);
        yield return new WaitForSeconds(0.05f);
        if (finalObject != null)
            finalObject.SetActive(true);
    }

    static void Play(SequencePlayer element)
    {
        if (element == null)
            return;
        element.gameObject.SetActive(true);
        element.PlayByName(RevealSequence, true);
    }

    IEnumerator AutoClose()
    {
        yield return new WaitForSeconds(AutoCloseSeconds);
        CloseNow();
    }

    public override void OnDestroy()
    {
        EventBus.Broadcast(ClosedEvent);
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
