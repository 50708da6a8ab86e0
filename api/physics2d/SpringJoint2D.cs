namespace OrvexEngine
{
    // Pulls two anchors towards a distance like a damped spring.
    public sealed class SpringJoint2D : AnchoredJoint2D
    {
    }
}
