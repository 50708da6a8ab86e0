using System;
using OrvexEngine;

// A race of a timed event posted for it: a score on the race level whose
// "event" property names the event; the cloud counts it among the player's
// races of that event, the value the news card shows. Unsent, the cloud
// client keeps it among its unsent scores; not signed in, it is not posted.
public static class EventRacePost
{
    public const string EventProperty = "event";

    // The cloud's leaderboard; a test puts a stand-in here.
    public static Action<HalveryScore, Action<string>> Submit = (score, failed) =>
        HalveryLeaderboard.SubmitScore(score, () => { }, e => failed(e.ToString()));

    public static void Post(string eventId, long points)
    {
        if (string.IsNullOrEmpty(eventId))
            return;
        if (!CloudPlayerValues.SignedIn())
        {
            Debug.Log("Event races: the race of " + eventId + " needs the cloud, which is not signed in");
            return;
        }
        var score = new HalveryScore(CloudBackendClient.LevelId) { points = points };
        score.properties[EventProperty] = eventId;
        Debug.Log("Event races: a race of " + eventId + " posted");
        Submit(score, error => Debug.Log("Event races: the race of " + eventId + " is not posted yet (" + error + ")"));
    }
}
