namespace OrvexEngine
{
    public enum TextureWrapMode
    {
        Repeat = 0,
        Clamp = 1,
    }
}
