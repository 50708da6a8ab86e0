namespace OrvexEngine
{
    // The friction and bounciness asset that 2D colliders reference.
    public sealed class PhysicsMaterial2D : Object
    {
    }
}
