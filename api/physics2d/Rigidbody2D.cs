namespace OrvexEngine
{
    // The managed peer of a 2D rigid body. Scripts meet it as a collider's
    // attached rigidbody and in collision records; it has no calls of its own.
    public sealed class Rigidbody2D : Component
    {
    }
}
