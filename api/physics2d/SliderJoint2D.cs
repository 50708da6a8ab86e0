namespace OrvexEngine
{
    // Lets two bodies slide along one axis, with an optional motor and limits.
    public sealed class SliderJoint2D : AnchoredJoint2D
    {
    }
}
