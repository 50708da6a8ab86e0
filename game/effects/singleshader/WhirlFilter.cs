using OrvexEngine;

// The swirl with a wider default radius, drawn with the whirl's own shader.
public class WhirlFilter : SingleShaderFilter
{
    public Vector2 swirlRadius = new Vector2(0.4f, 0.4f);
    public float swirlAngle = 50f;
    public Vector2 swirlCenter = new Vector2(0.5f, 0.5f);

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        SwirlBlitHelper.BlitSwirl(FilterMaterial, source, destination, swirlAngle, swirlCenter, swirlRadius);
    }
}
