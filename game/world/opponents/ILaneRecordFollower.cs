using OrvexEngine;

// The follower's current lane record, whose object's name finds the lane
// hints of the tile under the racer.
public interface ILaneRecordFollower
{
    string LaneRecordName { get; }
}
