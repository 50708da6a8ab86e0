namespace OrvexEngine
{
    // Friction and bounciness of colliders; its values live in the engine.
    public sealed class PhysicMaterial : Object
    {
    }
}
