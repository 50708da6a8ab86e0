using OrvexEngine;

// Shades creases found in depth: the depth copied into a full-size texture,
// a blurred half-size copy, and a composite darkening where they differ.
public class DepthCreaseFilter : CameraFilterBase
{
    public const string OffsetsInput = "_Offsets";
    public const string SharpDepthInput = "_DepthSharp";
    public const string BlurredDepthInput = "_DepthBlurred";
    public const string IntensityInput = "_Intensity";
    // The blur spread is in 1/512ths of the image, whatever its size.
    const float SpreadUnit = 512f;

    public Shader smoothShader;
    public Material smoothMaterial;
    public Shader depthCopyShader;
    public Material depthCopyMaterial;
    public Shader creaseShader;
    public Material creaseMaterial;
    public float creaseStrength = 0.5f;
    public int smoothRounds = 1;
    public float smoothSpread = 1.0f;

    public override bool ValidateResources()
    {
        TestPlatformSupport(true);
        smoothMaterial = PrepareMaterialOrDisable(smoothShader, smoothMaterial);
        depthCopyMaterial = PrepareMaterialOrDisable(depthCopyShader, depthCopyMaterial);
        creaseMaterial = PrepareMaterialOrDisable(creaseShader, creaseMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        int width = source.width;
        int height = source.height;
        float aspect = (width * 1.0f) / (height * 1.0f);
        RenderTexture full = device.GetTemporary(width, height, 0, RenderTextureFormat.Default);
        RenderTexture half = device.GetTemporary(width / 2, height / 2, 0, RenderTextureFormat.Default);
        device.Blit(source, full, depthCopyMaterial, -1);
        device.Copy(full, half);
        for (int round = 0; round < smoothRounds; ++round)
        {
            RenderTexture vertical = device.GetTemporary(width / 2, height / 2, 0, RenderTextureFormat.Default);
            device.SetVector(smoothMaterial, OffsetsInput, new Vector4(0f, smoothSpread / SpreadUnit, 0f, 0f));
            device.Blit(half, vertical, smoothMaterial, -1);
            device.ReleaseTemporary(half);
            half = device.GetTemporary(width / 2, height / 2, 0, RenderTextureFormat.Default);
            device.SetVector(smoothMaterial, OffsetsInput, new Vector4(smoothSpread / SpreadUnit / aspect, 0f, 0f, 0f));
            device.Blit(vertical, half, smoothMaterial, -1);
            device.ReleaseTemporary(vertical);
        }
        device.SetTexture(creaseMaterial, SharpDepthInput, full);
        device.SetTexture(creaseMaterial, BlurredDepthInput, half);
        device.SetFloat(creaseMaterial, IntensityInput, creaseStrength);
        device.Blit(source, destination, creaseMaterial, -1);
        device.ReleaseTemporary(full);
        device.ReleaseTemporary(half);
    }
}
