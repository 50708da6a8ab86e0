using System;
using OrvexEngine;

// The component that carries an object along its lane of the track spline
// and performs every move of it.
public interface ILaneFollower
{
    bool Ready { get; }
    bool Stopped { get; set; }
    // The follower has a lane and a current segment.
    bool OnTrack { get; }
    // Index of the current lane within its group; -1 without a lane.
    int LaneIndex { get; }
    // The current segment object (null when none).
    object CurrentSegment { get; }
    // The follower's own transform (its up vector lifts the racer).
    Transform FollowerTransform { get; }
    float SetSpeedValue { get; }
    // Ready, lane changes allowed here, and not the outer lane on that side.
    bool CanChangeLane(bool toLeft);
    // One lane step to that side; false when refused.
    bool ChangeLane(bool toLeft);
    // Ignored while an earlier call locked the speed.
    void SetSpeed(float speed, bool locked);
    void SetSpeedBounds(float minimum, float maximum);
    // Advances along the spline and places the object on its lane shifted
    // by offset; done is called when the move completes.
    void Move(Vector3 offset, Vector3 secondOffset, Action<bool> done);
    // Attaches to the lane of the current track section.
    void AttachToCurrentSection();
}
