namespace OrvexEngine
{
    // The legacy animation component; its members come with the animation API.
    public sealed class Animation : Behaviour
    {
    }
}
