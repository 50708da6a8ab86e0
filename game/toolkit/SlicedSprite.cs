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
        CachedTransform.localScale = new Vector3(width, height, scale.z);
    }
}
