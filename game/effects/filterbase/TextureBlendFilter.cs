using OrvexEngine;

// Blends a texture over the image with the chosen pass.
public class TextureBlendFilter : CameraFilterBase
{
    public const string FixedVectorInput = "_UV_Transform";
    public const string IntensityInput = "_Intensity";
    public const string BlendTextureInput = "_Overlay";

    public Texture blendTexture;
    public Shader filterShader;
    public Material filterMaterial;
    public int passIndex = 3;
    public float strength = 1.0f;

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
        device.SetVector(filterMaterial, FixedVectorInput, new Vector4(1f, 0f, 0f, 1f));
        device.SetFloat(filterMaterial, IntensityInput, strength);
        device.SetTexture(filterMaterial, BlendTextureInput, blendTexture);
        device.Blit(source, destination, filterMaterial, passIndex);
    }
}
