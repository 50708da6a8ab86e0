using System.Collections.Generic;
using OrvexEngine;

// What the start gate, the finish line, the podium and the charge meters ask
// of the asset loader and the race session: the race-running flag, the two
// race ends, the racers' placement and progress, and the current race record.
public interface IRaceFlow
{
    bool RaceRunning { get; }
    void SetRaceRunning(bool running);
    // The race ends with the player first.
    void EndRaceFirst();
    // The race ends with the player's place and the racers that crossed the
    // line before it, followed by the player.
    void EndRacePlaced(int place, List<GameObject> passed);
    // Moves the race's racers to the gate on the track piece holding it.
    void PlaceRacersAt(Transform gate, Transform piece);
    // The race starts from the special grid (no lane centring).
    bool IsSpecialRace { get; }
    // A racer's track progress; only its order matters.
    float GetRaceProgress(GameObject racer);
    // The loader's current difficulty index.
    int DifficultyIndex { get; }
    // The current race record's mode and stage counter.
    int RaceMode { get; }
    int StageCounter { get; set; }
    // Counts up from 0 once the racers are under way.
    int StartCounter { get; }
    // Seconds of a racer's protection of each kind: after firing, after a
    // pick-up, after the aura, after a broken shield, after a hit, after a
    // counted collectable.
    float ProtectionSeconds(int kind);
    // The race asks for the alternative look of coins.
    bool AlternativeCoins { get; }
    // Takes over a racer that was knocked out.
    void OnRacerKnockedOut(GameObject racer);
}

// What the start gate and the podium do with a racer's lane follower beyond
// steering it.
public interface ILanePlacement
{
    // False also halves the target speed.
    void SetRunning(bool running);
    // Current and target speed = the set speed.
    void ApplySpeed();
    // Position between the current node and the next, in [0, 1).
    float GetSegmentFraction();
    int NodeIndex { get; }
    // Number of lanes in the current lane group.
    int LaneCount { get; }
    // Onto that lane at the node with that index, advanced by the whole
    // steps along the node chain and the fraction towards the next node.
    void PlaceOnLane(int lane, int nodeIndex, int steps, float fraction);
    // Takes the other follower's lane, node and target speed, sets the track
    // position and clears the attach flag.
    void TakeLaneOf(ILanePlacement other, Vector3 trackPosition);
    float CurrentSpeed { get; }
    // Current, start and target speed at once, the speed lock left alone.
    void ResetSpeed(float speed);
    // Advances along the spline with the object shifted by the offset;
    // answers the track distance covered.
    float Advance(Vector3 offset);
    // Takes the other follower's spline and segment; the reference position
    // and the object go to the segment's position.
    void FollowTrackOf(ILanePlacement other);
    void ClearOffsets();
}
