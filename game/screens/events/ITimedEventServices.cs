using System.Collections;

// What the timed events panel needs of the race set-up: the player's
// backend key, the fade before an event race, the race values and missions
// of the event, the shared hold flag that keeps the race back, and the
// start of the event's race.
public interface ITimedEventServices
{
    string BackendUserKey { get; }
    IEnumerator FadeOut();
    void PrepareEventRace(EventWindow entry, ContentDefinition definition);
    bool Held { get; }
    void StartEventRace(EventWindow entry, ContentDefinition definition);
}
