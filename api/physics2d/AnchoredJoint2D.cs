namespace OrvexEngine
{
    // A 2D joint with an anchor point in each body's local space.
    public class AnchoredJoint2D : Joint2D
    {
    }
}
