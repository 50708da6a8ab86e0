using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Base of every texture: its size and how it is sampled. Only render
    // textures can be resized.
    public class Texture : Object
    {
        public virtual int height
        {
            get { return Internal_GetHeight(this); }
            set { throw new NotSupportedException("A texture's size can only be changed on a RenderTexture."); }
        }

        public virtual int width
        {
            get { return Internal_GetWidth(this); }
            set { throw new NotSupportedException("A texture's size can only be changed on a RenderTexture."); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetWidth(Texture texture);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetHeight(Texture texture);

        public extern FilterMode filterMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int anisoLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern TextureWrapMode wrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public Vector2 texelSize
        {
            get { Vector2 value; Internal_GetTexelSize(this, out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_GetTexelSize(Texture texture, out Vector2 output);
    }
}
