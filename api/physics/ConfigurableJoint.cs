namespace OrvexEngine
{
    // A joint with every motion locked, limited or free. Its settings live in the engine.
    public sealed class ConfigurableJoint : Joint
    {
    }
}
