namespace OrvexEngine
{
    // Pushes its rigidbody with a constant force and torque every fixed step. Its settings live in the engine.
    public sealed class ConstantForce : Behaviour
    {
    }
}
