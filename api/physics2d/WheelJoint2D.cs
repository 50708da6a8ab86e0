namespace OrvexEngine
{
    // A wheel on a sprung suspension axis, with an optional motor.
    public sealed class WheelJoint2D : AnchoredJoint2D
    {
    }
}
