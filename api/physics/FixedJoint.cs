namespace OrvexEngine
{
    // A joint that holds the relative pose of two bodies. Its settings live in the engine.
    public sealed class FixedJoint : Joint
    {
    }
}
