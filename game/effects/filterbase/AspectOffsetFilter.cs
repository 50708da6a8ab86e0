using OrvexEngine;

// Shifts colour channels apart by an offset corrected for the image's aspect.
public class AspectOffsetFilter : CameraFilterBase
{
    public const string OffsetsInput = "_Offsets";
    const float OffsetUnit = 0.15625f;

    public Shader filterShader;
    public Material filterMaterial;
    public float offsetX = 0.05f;
    public float offsetY = 0.05f;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        filterMaterial = PrepareMaterialOrDisable(filterShader, filterMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        float aspect = (1.0f * source.width) / (1.0f * source.height);
        float x = offsetX * aspect * OffsetUnit;
        float y = offsetY * OffsetUnit;
        device.SetVector(filterMaterial, OffsetsInput, new Vector4(x, y, x, y));
        device.Blit(source, destination, filterMaterial, -1);
    }
}
