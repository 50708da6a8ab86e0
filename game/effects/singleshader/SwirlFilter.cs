using OrvexEngine;

// Twists the image round a centre, strongest there and fading out at the radius.
public class SwirlFilter : SingleShaderFilter
{
    public Vector2 swirlRadius = new Vector2(0.3f, 0.3f);
    public float swirlAngle = 50f;
    public Vector2 swirlCenter = new Vector2(0.5f, 0.5f);

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        SwirlBlitHelper.BlitSwirl(FilterMaterial, source, destination, swirlAngle, swirlCenter, swirlRadius);
    }
}
