using OrvexEngine;

// Measures the image's luminance by halving it to one pixel, lets a stored
// value follow it at a speed independent of the frame rate, and applies the
// stored value. The stored value lives in two 1 x 1 textures used in turn.
public class AdaptiveExposureFilter : MonoBehaviour
{
    public const string CurrentInput = "_CurTex";
    public const string AdaptInput = "_AdaptParams";
    public const string AdaptedInput = "_SmallTex";

    public RenderTexture[] adaptTargets = new RenderTexture[2];
    public Shader lumaShader;
    public Material lumaMaterial;
    public Shader shrinkShader;
    public Material shrinkMaterial;
    public Shader blendInShader;
    public Material blendInMaterial;
    public Shader outputShader;
    public Material outputMaterial;
    public float adaptRate = 0.02f;
    public float adaptLow = 0.2f;
    public float adaptHigh = 0.6f;
    public int adaptIndex = 0;

    static IFilterDevice Device
    {
        get { return FilterDevice.Current; }
    }

    Material LumaMaterial { get { return lumaMaterial = FilterObjects.Ensure(lumaMaterial, lumaShader); } }
    Material ShrinkMaterial { get { return shrinkMaterial = FilterObjects.Ensure(shrinkMaterial, shrinkShader); } }
    Material BlendInMaterial { get { return blendInMaterial = FilterObjects.Ensure(blendInMaterial, blendInShader); } }
    Material OutputMaterial { get { return outputMaterial = FilterObjects.Ensure(outputMaterial, outputShader); } }

    public virtual void Start()
    {
        IFilterDevice device = Device;
        if (!device.SupportsImageEffects)
        {
            enabled = false;
            return;
        }
        // A missing shader switches the effect off like an unsupported one.
        foreach (Shader shader in new[] { blendInShader, outputShader, lumaShader, shrinkShader })
            if (!shader || !device.IsShaderSupported(shader))
                enabled = false;
    }

    public virtual void OnEnable()
    {
        for (int i = 0; i < adaptTargets.Length; ++i)
        {
            if (adaptTargets[i])
                continue;
            adaptTargets[i] = Device.CreateRenderTexture(1, 1, 0);
            Device.SetHideFlags(adaptTargets[i], FilterObjects.Hidden);
        }
    }

    public virtual void OnDisable()
    {
        for (int i = 0; i < adaptTargets.Length; ++i)
        {
            FilterObjects.Destroy(adaptTargets[i]);
            adaptTargets[i] = null;
        }
        FilterObjects.Destroy(lumaMaterial);
        FilterObjects.Destroy(shrinkMaterial);
        FilterObjects.Destroy(blendInMaterial);
        FilterObjects.Destroy(outputMaterial);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        IFilterDevice device = Device;
        RenderTexture level = device.GetTemporary(source.width, source.height, 0, RenderTextureFormat.Default);
        device.Blit(source, level, LumaMaterial, -1);
        while (level.width > 1 || level.height > 1)
        {
            RenderTexture half = device.GetTemporary(Mathf.Max(level.width / 2, 1), Mathf.Max(level.height / 2, 1), 0,
                                                     RenderTextureFormat.Default);
            device.Blit(level, half, ShrinkMaterial, -1);
            device.ReleaseTemporary(level);
            level = half;
        }
        AdaptTowards(level);
        device.SetTexture(OutputMaterial, AdaptedInput, adaptTargets[adaptIndex]);
        device.Blit(source, destination, OutputMaterial, -1);
        device.ReleaseTemporary(level);
    }

    // The share of the way to the measurement covered this frame: the same speed per second at any frame rate.
    public float BlendFactor(float deltaTime)
    {
        return Mathf.Clamp(1f - Mathf.Pow(1f - adaptRate, 30f * deltaTime), 0.01f, 1f);
    }

    public void AdaptTowards(RenderTexture current)
    {
        IFilterDevice device = Device;
        int previous = adaptIndex;
        adaptIndex = (adaptIndex + 1) % 2;
        float a = BlendFactor(device.DeltaTime);
        device.SetTexture(BlendInMaterial, CurrentInput, current);
        device.SetVector(BlendInMaterial, AdaptInput, new Vector4(a, adaptLow, adaptHigh, 0f));
        device.SetRenderTarget(adaptTargets[adaptIndex]);
        device.Clear(false, true, Color.black);
        device.Blit(adaptTargets[previous], adaptTargets[adaptIndex], BlendInMaterial, -1);
    }
}
