using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Drawing helpers of image effects: full-screen copies between textures.
    public sealed class Graphics
    {
        // Copies source into dest (null: the screen) through the plain blit shader.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Blit(Texture source, RenderTexture dest);
    }
}
