using System;

// An offer that falls due at a time and announces itself with an event
// (none when the event name is empty). A re-armed offer falls due again one
// interval later; otherwise it fires once.
public sealed class TimedOffer
{
    public string name;
    public string eventName;
    public bool rearm;
    public DateTime dueTime;
    public TimeSpan interval;

    // True once the due time has passed; the offer then waits for its next
    // due time (none until it is re-armed).
    public bool IsDue()
    {
        if (dueTime > GameClock.Now())
            return false;
        dueTime = DateTime.MaxValue;
        return true;
    }
}
