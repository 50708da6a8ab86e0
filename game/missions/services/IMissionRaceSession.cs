// The running race as the mission managers read it.
public interface IMissionRaceSession
{
    // Elapsed race time in seconds.
    float TotalTime { get; }
    // The id of the race's play-mode record.
    string PlayModeId { get; }
    // The id of the player's racer controller.
    string PlayerRacerId { get; }
    // From the start's go until the race has ended.
    bool Racing { get; }
    void IncrementMissionCounter();
}
