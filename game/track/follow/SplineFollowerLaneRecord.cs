// The follower's current lane record is its lane's group: the computer
// racers' lane hints are found under the tile-set root by the group's name.
public partial class SplineFollower : ILaneRecordFollower
{
    public string LaneRecordName
    {
        get
        {
            Spline lane = Spline.IsGone(spline) ? null : spline;
            SplineGroup group = lane != null ? lane.group : null;
            return SplineGroup.IsGone(group) ? null : group.name;
        }
    }
}
