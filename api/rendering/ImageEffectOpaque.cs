using System;

namespace OrvexEngine
{
    // Marks an OnRenderImage that runs right after the opaque geometry, before transparent objects are drawn.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectOpaque : Attribute
    {
    }
}
