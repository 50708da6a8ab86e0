using OrvexEngine;

// Blurs a half- or quarter-size copy with pairs of directional passes whose
// step grows each pair, then composites it over the image with pass 0.
public class IteratedBlurFilter : CameraFilterBase
{
    public const string ParametersInput = "_Parameter";
    public const string BlurredInput = "_Bloom";

    public Shader filterShader;
    public Material filterMaterial;
    public float levelX = 0.25f;
    public float levelY = 0.75f;
    public float stepWidth = 1.0f;
    public int halfResolution = 0;
    public int repeatCount = 1;
    public int alternatePasses = 0;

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
        Material material = filterMaterial;
        int divider = halfResolution != 0 ? 2 : 4;
        float widthMod = halfResolution != 0 ? 1.0f : 0.5f;
        device.SetVector(material, ParametersInput, new Vector4(stepWidth * widthMod, 0.0f, levelX, levelY));
        device.SetFilterMode(source, FilterMode.Bilinear);
        int width = source.width / divider, height = source.height / divider;

        RenderTexture blurred = Bilinear(width, height, source.format);
        device.Blit(source, blurred, material, 1);
        int offset = alternatePasses != 0 ? 2 : 0;
        for (int i = 0; i < repeatCount; ++i)
        {
            device.SetVector(material, ParametersInput, new Vector4(stepWidth * widthMod + i, 0.0f, levelX, levelY));
            for (int pass = 2; pass <= 3; ++pass)
            {
                RenderTexture next = Bilinear(width, height, source.format);
                device.Blit(blurred, next, material, pass + offset);
                device.ReleaseTemporary(blurred);
                blurred = next;
            }
        }
        device.SetTexture(material, BlurredInput, blurred);
        device.Blit(source, destination, material, 0);
        device.ReleaseTemporary(blurred);
    }

    static RenderTexture Bilinear(int width, int height, RenderTextureFormat format)
    {
        RenderTexture texture = Device.GetTemporary(width, height, 0, format);
        Device.SetFilterMode(texture, FilterMode.Bilinear);
        return texture;
    }

    public virtual void OnDisable()
    {
        // The field keeps the destroyed material; the next validation replaces it.
        FilterObjects.Destroy(filterMaterial);
    }
}
