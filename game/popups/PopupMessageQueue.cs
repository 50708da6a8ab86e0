using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Shows messages of the track world one popup at a time, in the order they
// came, once the popup manager exists; other popups shown through it wait
// their turn the same way. A track that names a member of the record list
// shows that member's texts (by their key in the string table, or as they
// are) once the race's results are in and the popups over them have closed.
public sealed class PopupMessageQueue : BaseBehaviour
{
    // The popup of one message; tests put their own template in.
    public static System.Func<string, PopupDescriptor> MessageRequest = message => new QueuedMessageDescriptor(message);

    public readonly Queue<string> messages = new Queue<string>();
    public bool busy;
    // The record list's member whose texts follow the results; empty, none.
    public string resultsRecordMember = "";

    bool resultsIn;
    bool resultsMessagesQueued;

    public override void Awake()
    {
        base.Awake();
        if (string.IsNullOrEmpty(resultsRecordMember))
            return;
        EventBus.AddListener(RaceSession.ResultsEvent, this, payload => resultsIn = true);
        EventBus.AddListener(PopupEvents.AllClosed, this, payload => QueueResultsMessages());
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    void QueueResultsMessages()
    {
        if (!resultsIn || resultsMessagesQueued)
            return;
        resultsMessagesQueued = true;
        LocalizationStringTable table = LocalizationStringTable.Instance;
        foreach (string text in RecordListTable.Instance.TextsOf(resultsRecordMember))
            Enqueue(table != null && table.HasKey(text) ? table.GetString(text) : text);
    }

    public void Enqueue(string message)
    {
        bool wasEmpty = messages.Count == 0;
        messages.Enqueue(message);
        if (wasEmpty)
            StartCoroutine(CreateShowQueuedMessages());
    }

    public Coroutine Show(PopupDescriptor request)
    {
        return StartCoroutine(CreateShowRequest(request));
    }

    public IEnumerator CreateShowQueuedMessages()
    {
        return ShowQueuedMessages();
    }

    public IEnumerator CreateShowRequest(PopupDescriptor request)
    {
        return ShowRequest(request);
    }

    static bool ManagerReady
    {
        get { return PopupManager.Exists && PopupManager.Instance != null; }
    }

    IEnumerator ShowQueuedMessages()
    {
        while (!ManagerReady || busy)
            yield return new WaitForEndOfFrame();
        busy = true;
        // Messages added while one shows are shown in the same run.
        while (messages.Count > 0 && ManagerReady)
            yield return PopupManager.Instance.Show(MessageRequest(messages.Dequeue()));
        busy = false;
    }

    IEnumerator ShowRequest(PopupDescriptor request)
    {
        return InTurn(() => PopupManager.Instance.Show(request));
    }

    // Runs a show (whatever it yields until its popup has closed) once the
    // queue's popups are down, and holds the queue's turn meanwhile.
    public IEnumerator InTurn(System.Func<object> show)
    {
        while (!ManagerReady || busy)
            yield return new WaitForEndOfFrame();
        busy = true;
        yield return show();
        busy = false;
    }
}
