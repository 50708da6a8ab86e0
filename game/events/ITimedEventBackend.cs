using System;
using System.Collections.Generic;

// What the timed events ask of the backend: its clock and the player's
// results in one event.
public interface ITimedEventBackend
{
    void RequestServerTime(Action<DateTime> success, Action failure);
    void RequestEventResults(string windowId, Action<List<EventScore>> success, Action failure);
}
