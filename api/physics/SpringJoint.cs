namespace OrvexEngine
{
    // A joint that holds a distance range with a spring. Its settings live in the engine.
    public sealed class SpringJoint : Joint
    {
    }
}
