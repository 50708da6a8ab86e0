using System;

namespace OrvexEngine
{
    // A colour or depth buffer: of a render texture (its instance ID) or of
    // a display's surface (its native handle, the instance ID left 0).
    public struct RenderBuffer
    {
        internal int m_RenderTextureInstanceID;
        internal IntPtr m_BufferPtr;
    }
}
