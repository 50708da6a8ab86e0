namespace OrvexEngine
{
    // Keeps two anchors at a fixed distance, or at most that distance.
    public sealed class DistanceJoint2D : AnchoredJoint2D
    {
    }
}
