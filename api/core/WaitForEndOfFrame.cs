namespace OrvexEngine
{
    public sealed class WaitForEndOfFrame : YieldInstruction
    {
    }
}
