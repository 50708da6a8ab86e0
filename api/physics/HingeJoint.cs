namespace OrvexEngine
{
    // A joint that turns about one axis. Its settings live in the engine.
    public sealed class HingeJoint : Joint
    {
    }
}
