// The names of the race's events on the event bus.
public static class RaceEvents
{
    public const string InputLeft = "InputLeft";
    public const string InputRight = "InputRight";
    public const string InputUp = "InputUp";
    public const string InputDown = "InputDown";
    public const string RacerSpawned = "RacerSpawned";
    public const string RiderModelReady = "RiderModelReady";
    public const string FlightStarted = "FlightStarted";
    public const string FlightEnded = "FlightEnded";
    public const string FlightDistance = "FlightDistance";
    public const string DistanceTravelled = "DistanceTravelled";
    public const string JumpStarted = "JumpStarted";
    public const string JumpEnded = "JumpEnded";
    public const string DuckStarted = "DuckStarted";
    public const string DuckEnded = "DuckEnded";
    public const string LaunchLanded = "LaunchLanded";
    public const string LaneChanged = "LaneChanged";
    public const string LaunchRacer = "LaunchRacer";
    public const string BoostLaunchRacer = "BoostLaunchRacer";
    public const string LaunchRequest = "LaunchRequest";
    public const string BoostLaunchRequest = "BoostLaunchRequest";
    public const string BoostStateChanged = "BoostStateChanged";
    public const string BoostEnding = "BoostEnding";
    public const string BoostStarted = "BoostStarted";
    public const string BoostFinished = "BoostFinished";
    public const string BoostEnded = "BoostEnded";
    public const string RacerVerticalState = "RacerVerticalState";
    public const string TimerCue = "TimerCue";
    public const string AmountCredited = "AmountCredited";
    // [racer, +50 or -50]; the missions count it as progress.
    public const string DistanceMilestone = ProgressEvents.ProgressStep;
    public const string AbilitiesReady = "AbilitiesReady";
    public const string FollowerContact = "FollowerContact";
    public const string RaceStart = "RaceStart";

    // The configuration keys the racer reads.
    public const string FlightDistanceStepKey = "flight_distance_step";
    public const string PowerupSpeedBonusKey = "powerup_speed_bonus";

    // The action names the racer writes to RaceState.
    public const string LeftAction = "left";
    public const string RightAction = "right";
    public const string JumpAction = "jump";
    public const string DuckAction = "duck";
}
