using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The geometry, colour and material one UI element hands to its canvas.
    public sealed class CanvasRenderer : Component
    {
        private const int kMaxVertices = 65535;
        private const string kTooManyVertices = "A canvas renderer takes at most {0} vertices; the vertices were dropped.";

        public void SetColor(Color color)
        {
            INTERNAL_CALL_SetColor(this, ref color);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Color GetColor();

        public extern bool isMask
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetMaterial(Material material, Texture texture);

        // A list longer than the limit is emptied and the renderer gets no vertices.
        public void SetVertices(List<UIVertex> vertices)
        {
            if (vertices.Count > kMaxVertices)
            {
                Debug.LogWarning(string.Format(kTooManyVertices, kMaxVertices), this);
                vertices.Clear();
            }
            SetVerticesInternal(vertices);
        }

        public void SetVertices(UIVertex[] vertices, int size)
        {
            if (size > kMaxVertices)
            {
                Debug.LogWarning(string.Format(kTooManyVertices, kMaxVertices), this);
                size = 0;
            }
            SetVerticesInternalArray(vertices, size);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Clear();

        // The depth in the canvas's drawing order as of its last batching; -1 before.
        public extern int absoluteDepth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetColor(CanvasRenderer self, ref Color color);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetVerticesInternal(List<UIVertex> vertices);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetVerticesInternalArray(UIVertex[] vertices, int size);
    }
}
