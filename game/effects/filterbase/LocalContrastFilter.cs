using OrvexEngine;

// Raises local contrast: a quarter-size blurred copy of the image, and a
// combine pass that pushes each pixel away from its blurred neighbourhood.
public class LocalContrastFilter : CameraFilterBase
{
    public const string OffsetsInput = "_Offsets";
    public const string BlurredInput = "_BlurTex";
    public const string IntensityInput = "_Intensity";
    public const string ThresholdInput = "_Threshold";

    public Material blurPassMaterial;
    public Material combineMaterial;
    public Shader blurPassShader;
    public Shader combineShader;
    public float sharpenAmount = 0.5f;
    public float sharpenThreshold = 0f;
    public float spreadTexels = 1.0f;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        combineMaterial = PrepareMaterialOrDisable(combineShader, combineMaterial);
        blurPassMaterial = PrepareMaterialOrDisable(blurPassShader, blurPassMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        int width = source.width;
        int height = source.height;
        RenderTexture half = device.GetTemporary(width / 2, height / 2, 0, RenderTextureFormat.Default);
        device.Copy(source, half);
        RenderTexture quarter = device.GetTemporary(width / 4, height / 4, 0, RenderTextureFormat.Default);
        device.Copy(half, quarter);
        device.ReleaseTemporary(half);

        device.SetVector(blurPassMaterial, OffsetsInput, new Vector4(0f, spreadTexels / quarter.height, 0f, 0f));
        RenderTexture vertical = device.GetTemporary(width / 4, height / 4, 0, RenderTextureFormat.Default);
        device.Blit(quarter, vertical, blurPassMaterial, -1);
        device.ReleaseTemporary(quarter);

        device.SetVector(blurPassMaterial, OffsetsInput, new Vector4(spreadTexels / (width / 4), 0f, 0f, 0f));
        RenderTexture blurred = device.GetTemporary(width / 4, height / 4, 0, RenderTextureFormat.Default);
        device.Blit(vertical, blurred, blurPassMaterial, -1);
        device.ReleaseTemporary(vertical);

        device.SetTexture(combineMaterial, BlurredInput, blurred);
        device.SetFloat(combineMaterial, IntensityInput, sharpenAmount);
        device.SetFloat(combineMaterial, ThresholdInput, sharpenThreshold);
        device.Blit(source, destination, combineMaterial, -1);
        device.ReleaseTemporary(blurred);
    }
}
