namespace OrvexEngine
{
    // The ragdoll joint: twist and swing within limits. Its settings live in the engine.
    public sealed class CharacterJoint : Joint
    {
    }
}
