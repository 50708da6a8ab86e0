namespace OrvexEngine
{
    // A circle in the object's local 2D space.
    public sealed class CircleCollider2D : Collider2D
    {
    }
}
