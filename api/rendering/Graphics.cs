using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Drawing helpers of image effects: full-screen copies between textures.
    public sealed class Graphics
    {
        // Copies source into dest (null: the screen) through the plain blit shader.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Blit(Texture source, RenderTexture dest);

        public static void Blit(Texture source, RenderTexture dest, Material mat)
        {
            Blit(source, dest, mat, -1);
        }

        // Every pass of mat for pass -1, else that pass alone.
        public static void Blit(Texture source, RenderTexture dest, Material mat, int pass)
        {
            Internal_BlitMaterial(source, dest, mat, pass, true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_BlitMaterial(Texture source, RenderTexture dest, Material mat, int pass,
                                                         bool setRT);
    }
}
