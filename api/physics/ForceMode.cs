namespace OrvexEngine
{
    // How a force reaches a rigidbody; passed to the engine unchanged.
    public enum ForceMode
    {
        Force = 0,
        Acceleration = 5,
        Impulse = 1,
        VelocityChange = 2,
    }
}
