using OrvexEngine;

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
