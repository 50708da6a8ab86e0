using OrvexEngine;

// A roster slot: the racer and its lane follower.
public struct RacerSlot
{
    public GameObject racer;
    public ILaneFollower follower;
}
