using OrvexEngine;

// Optionally prepares a copy of the image from a blurred half-size copy and
// a strength, then composites it with a pass that gets an offset span and a
// fall-off.
public class PrepassCompositeFilter : CameraFilterBase
{
    public const string OffsetsInput = LayeredFocusFilter.OffsetsInput;
    public const string IntensityInput = LayeredFocusFilter.IntensityInput;
    public const string BlurAmountInput = "_BlurAmount";
    public const string BlurredInput = "_Blurred";
    public const string ParameterAInput = "_ParamA";
    public const string ParameterBInput = "_ParamB";
    public const string SpanInput = "_OffsetSpan";
    public const string FalloffInput = "_Falloff";
    public const float Epsilon = 1.1754944e-38f;

    public Shader prepassShader;
    public Material prepassMaterial;
    public Shader separableShader;
    public Material separableMaterial;
    public Shader compositeShader;
    public Material compositeMaterial;
    public int compositeMode = 0;
    public float prepassStrength = 0.375f;
    public float finalParamA = 0.2f;
    public float finalParamB = 0.5f;
    public float prepassBlur = 0.0f;
    public float blurStep = 0.75f;
    public float falloff = 0.25f;
    public float offsetSpan = 2.5f;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        prepassMaterial = PrepareMaterialOrDisable(prepassShader, prepassMaterial);
        separableMaterial = PrepareMaterialOrDisable(separableShader, separableMaterial);
        compositeMaterial = PrepareMaterialOrDisable(compositeShader, compositeMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        int width = source.width, height = source.height;
        bool prepass = Mathf.Abs(prepassBlur) > 0f || Mathf.Abs(prepassStrength) > 0f;
        float aspect = (1.0f * width) / (1.0f * height);
        const float unit = 1f / 512f;
        RenderTexture color = null, halfA = null;
        if (prepass)
        {
            color = device.GetTemporary(width, height, 0, source.format);
            if (Mathf.Abs(prepassBlur) > 0f)
            {
                halfA = device.GetTemporary(width / 2, height / 2, 0, source.format);
                device.Blit(source, halfA, compositeMaterial, 0);
                for (int round = 0; round < 2; ++round)
                {
                    device.SetVector(separableMaterial, OffsetsInput, new Vector4(0f, blurStep * unit, 0f, 0f));
                    RenderTexture halfB = device.GetTemporary(width / 2, height / 2, 0, source.format);
                    device.Blit(halfA, halfB, separableMaterial, -1);
                    device.ReleaseTemporary(halfA);
                    device.SetVector(separableMaterial, OffsetsInput, new Vector4(blurStep * unit / aspect, 0f, 0f, 0f));
                    halfA = device.GetTemporary(width / 2, height / 2, 0, source.format);
                    device.Blit(halfB, halfA, separableMaterial, -1);
                    device.ReleaseTemporary(halfB);
                }
            }
            device.SetFloat(prepassMaterial, IntensityInput, prepassStrength);
            device.SetFloat(prepassMaterial, BlurAmountInput, prepassBlur);
            device.SetTexture(prepassMaterial, BlurredInput, halfA);
            device.Blit(source, color, prepassMaterial, 0);
        }
        device.SetFloat(compositeMaterial, ParameterAInput, finalParamA);
        device.SetFloat(compositeMaterial, ParameterBInput, finalParamB);
        device.SetVector(compositeMaterial, SpanInput, new Vector4(-offsetSpan, offsetSpan, 0f, 0f));
        device.SetFloat(compositeMaterial, FalloffInput, 1.0f / Mathf.Max(Epsilon, falloff));
        RenderTexture input = prepass ? color : source;
        device.SetWrapMode(input, TextureWrapMode.Clamp);
        device.Blit(input, destination, compositeMaterial, compositeMode == 1 ? 2 : 1);
        device.ReleaseTemporary(color);
        device.ReleaseTemporary(halfA);
    }
}
