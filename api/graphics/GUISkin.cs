namespace OrvexEngine
{
    public sealed class GUISkin : ScriptableObject
    {
    }
}
