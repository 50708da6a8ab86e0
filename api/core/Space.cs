namespace OrvexEngine
{
    // The coordinate space of Transform.Translate and Transform.Rotate.
    public enum Space
    {
        World = 0,
        Self = 1
    }
}
