using OrvexEngine;

// A sprite stretched to a width and a height (its object's scale); the
// borders of a sliced image keep their size in the image itself.
public sealed class SlicedSprite : ToolkitSprite
{
    public float width = 1f;
    public float height = 1f;

    public void SetDimensions(float newWidth, float newHeight)
    {
        width = Mathf.Max(0f, newWidth);
        height = Mathf.Max(0f, newHeight);
        Vector3 scale = CachedTransform.localScale;
        // Bars are set every frame; an unchanged size would still mark the sprite moved for the renderers.
        if (scale.x != width || scale.y != height)
            CachedTransform.localScale = new Vector3(width, height, scale.z);
    }
}
