using OrvexEngine;

// The running race as racers, their inputs and the roster use it.
public interface IRaceSessionService
{
    // While true racers hold still and input is dropped.
    bool IsPaused { get; }
    // The debug overlay's switch that turns touch steering off.
    bool InputOff { get; }
    GameObject PlayerObject { get; }
    // The race speed: the tutorial's value while one runs, else the table's.
    float GetTutorialOrTableValue();
    // No racer runs faster.
    float TopSpeed { get; }
    // The race mode lets the player's data-table speed bonus apply.
    bool SpeedBonusEnabled { get; }
    // The first and the last value of the race value table (60 when empty).
    float FirstTableValue { get; }
    float LastTableValue { get; }
    // Track objects closer than this to the player's racer at the race
    // start hide themselves.
    float StartClearanceDistance { get; }
    void IncrementBoostCounter();
    // More than 120 seconds since the last clean-up mark.
    bool IsCleanupDue();
    void MarkStartTime();
    // The race's racer array, set by index.
    void SetRacer(int index, GameObject racer);
    // The racers of the other devices' players in a race of several
    // devices (empty otherwise); racers keep their distance from them.
    System.Collections.Generic.IList<Transform> OtherPlayers { get; }
}
