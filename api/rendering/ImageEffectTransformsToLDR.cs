using System;

namespace OrvexEngine
{
    // Marks an OnRenderImage whose output is low dynamic range: the filters after it get plain textures.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectTransformsToLDR : Attribute
    {
    }
}
