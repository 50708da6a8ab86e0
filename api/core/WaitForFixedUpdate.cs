namespace OrvexEngine
{
    public sealed class WaitForFixedUpdate : YieldInstruction
    {
    }
}
