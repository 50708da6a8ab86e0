namespace OrvexEngine
{
    public sealed class MeshRenderer : Renderer
    {
    }
}
