using OrvexEngine;

// One pass over depth or depth-and-normals (edge finding and the like): the
// chosen pass decides which of the camera's textures is asked for.
public class DepthNormalsPassFilter : CameraFilterBase
{
    public const string WeightsInput = "_Sensitivity";
    public const string ColorBlendInput = "_BgFade";
    public const string SampleSpacingInput = "_SampleDistance";
    public const string FillColorInput = "_BgColor";
    public const string PowerInput = "_Exponent";
    public const string CutoffInput = "_Threshold";

    public Shader filterShader;
    public Material filterMaterial;
    public int passIndex = 3;
    public float depthWeight = 1.0f;
    public float normalWeight = 1.0f;
    public float cutoff = 0.2f;
    public float power = 1.0f;
    public float sampleSpacing = 1.0f;
    public float colorBlend = 0.0f;
    public Color fillColor = new Color(1f, 1f, 1f, 1f);
    public int appliedPassIndex = 3;

    // Replaces the base's: no validation at start.
    public override void Start()
    {
        appliedPassIndex = passIndex;
    }

    public override void OnEnable()
    {
        UpdateDepthFlag();
    }

    public override bool ValidateResources()
    {
        TestPlatformSupport(true);
        filterMaterial = PrepareMaterialOrDisable(filterShader, filterMaterial);
        if (passIndex != appliedPassIndex)
            UpdateDepthFlag();
        appliedPassIndex = passIndex;
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Material material = filterMaterial;
        device.SetVector(material, WeightsInput, new Vector4(depthWeight, normalWeight, 1.0f, normalWeight));
        device.SetFloat(material, ColorBlendInput, colorBlend);
        device.SetFloat(material, SampleSpacingInput, sampleSpacing);
        device.SetVector(material, FillColorInput, new Vector4(fillColor.r, fillColor.g, fillColor.b, fillColor.a));
        device.SetFloat(material, PowerInput, power);
        device.SetFloat(material, CutoffInput, cutoff);
        device.Blit(source, destination, material, passIndex);
    }

    // Passes above 1 read depth; 0 and 1 (and anything below) depth and normals.
    public virtual void UpdateDepthFlag()
    {
        AddDepthTextureMode(passIndex > 1 ? DepthTextureMode.Depth : DepthTextureMode.DepthNormals);
    }
}
