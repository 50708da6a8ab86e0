namespace OrvexEngine
{
    // The base of the joints between a rigidbody and a connected one or the world. Its settings live in the engine.
    public class Joint : Component
    {
    }
}
