namespace OrvexEngine
{
    public sealed class RenderTexture : Texture
    {
    }
}
