namespace OrvexEngine
{
    // Discrete or continuous collision detection of a rigidbody.
    public enum CollisionDetectionMode
    {
        Discrete = 0,
        Continuous = 1,
        ContinuousDynamic = 2,
    }
}
