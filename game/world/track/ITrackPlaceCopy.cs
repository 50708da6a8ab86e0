// Copies a follower's place on the track (node, segment, position) from another follower.
public interface ITrackPlaceCopy
{
    void CopyPlaceFrom(ILaneFollower source);
}
