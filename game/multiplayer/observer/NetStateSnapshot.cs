using OrvexEngine;

// One accepted state of a mirrored object; the position is already moved
// forward to the receiver's network time.
public class NetStateSnapshot
{
    public float Time;
    public Vector3 Velocity;
    public Vector3 Position;
    public Quaternion Rotation;
}
