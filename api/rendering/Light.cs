namespace OrvexEngine
{
    // A light component; scripts reach it through the light shortcuts.
    public sealed class Light : Behaviour
    {
    }
}
