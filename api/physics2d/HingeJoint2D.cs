namespace OrvexEngine
{
    // Lets two bodies turn about a shared point, with an optional motor and limits.
    public sealed class HingeJoint2D : AnchoredJoint2D
    {
    }
}
