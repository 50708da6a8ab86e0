namespace OrvexEngine
{
    // The base of the 2D joints: connects this object's rigidbody to another
    // rigidbody or to the world.
    public class Joint2D : Behaviour
    {
    }
}
