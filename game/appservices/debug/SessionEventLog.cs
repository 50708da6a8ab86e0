using System;
using System.Text;
using OrvexEngine;

// In debug builds only: a text log of a play session from event-bus events,
// each line stamped with the race clock; four counted kinds whose totals and
// rates a screen reads. At the second loading milestone the whole log goes
// to the engine log and to the debug report sender.
public class SessionEventLog : SingletonBehaviour<SessionEventLog>
{
    public const string EventA = "SessionEventA";
    public const string EventB = "SessionEventB";
    public const string EventC = "SessionEventC";
    public const string EventD = "SessionEventD";
    public const string MarkedEvent = "SessionMarked";
    public const string FreeTextEvent = "SessionFreeText";
    public const string Header = "Session log";
    const string Separator = "\n@ ";

    // Whether this is a debug build; tests choose.
    public static Func<bool> IsDebugBuild = () => Debug.isDebugBuild;

    public StringBuilder text;
    public int countA;
    public int countB;
    public int countC;
    public int countD;

    public void Begin()
    {
        if (!IsDebugBuild())
            return;
        if (text != null)
            text.Length = 0;
        text = new StringBuilder(Header);
        EventBus.AddListener(EventA, this, p => Count(ref countA, " A"));
        EventBus.AddListener(EventB, this, p => Count(ref countB, " B"));
        EventBus.AddListener(EventC, this, p => Count(ref countC, " C"));
        EventBus.AddListener(EventD, this, p => Count(ref countD, " D"));
        EventBus.AddListener(MarkedEvent, this, p => { Stamp(); text.Append(" marked"); });
        EventBus.AddListener(RaceSessionEvents.LoadingStarted, this, p => text.Append("\nloading"));
        EventBus.AddListener(RaceSessionEvents.LoadingFinished, this, p => Dump());
        EventBus.AddListener(FreeTextEvent, this, OnFreeText);
    }

    void Count(ref int counter, string line)
    {
        counter += 1;
        Stamp();
        text.Append(line);
    }

    void OnFreeText(EventPayload payload)
    {
        Stamp();
        text.Append(" note ");
        string note = payload.Is<string>(0) ? payload.Get<string>(0) : null;
        if (note != null)
            text.Append(note);
    }

    void Stamp()
    {
        text.Append(Separator);
        IRaceClock clock = FoundationServices.RaceClock;
        if (clock != null && clock.Exists)
            text.Append(clock.ElapsedTime.ToString(System.Globalization.CultureInfo.InvariantCulture));
        else
            text.Append(DateTime.Now.ToString(System.Globalization.CultureInfo.InvariantCulture));
    }

    void Dump()
    {
        string log = text.ToString();
        Debug.Log(log);
        if (FoundationServices.DebugReportSender != null)
            FoundationServices.DebugReportSender.Send(log);
    }

    public int TotalCount()
    {
        return countA + countB + countC + countD;
    }

    // Infinite or not a number before the clock has run.
    public float CountRate()
    {
        IRaceClock clock = FoundationServices.RaceClock;
        float elapsed = clock != null ? clock.ElapsedTime : 0f;
        return TotalCount() / elapsed;
    }

    public float CountRatePerMinute()
    {
        return CountRate() * 60f;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
