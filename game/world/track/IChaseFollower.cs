using OrvexEngine;

// The chased object's follower, pointed at a track.
public interface IChaseFollower
{
    void FollowTrack(IChaseTrack track);
    // Called once when the track's end is reached.
    System.Action EndCallback { set; }
}
