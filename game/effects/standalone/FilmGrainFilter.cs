using OrvexEngine;

// Overlays fine grain that jumps every frame and scratches that hold a
// random place for a random time, both from tiled noise textures.
public class FilmGrainFilter : MonoBehaviour
{
    public const string GrainInput = "_GrainTex";
    public const string ScratchInput = "_ScratchTex";
    public const string GrainOffsetScaleInput = "_GrainOffsetScale";
    public const string ScratchOffsetScaleInput = "_ScratchOffsetScale";
    public const string IntensityInput = "_Intensity";

    public Texture grainImage;
    public Texture scratchImage;
    public Shader monoNoiseShader;
    public Shader colorNoiseShader;
    public Material monoNoiseMaterial;
    public Material colorNoiseMaterial;
    public bool singleChannel = true;
    public bool colorUnsupported = false;
    public float grainMin = 0.1f;
    public float grainMax = 0.2f;
    public float grainScale = 2f;
    public float scratchMin = 0.05f;
    public float scratchMax = 0.25f;
    public float scratchRate = 10f;
    public float scratchWobble = 0.01f;
    public float scratchHold = 0f;
    public float scratchU = 0f;
    public float scratchV = 0f;

    static IFilterDevice Device
    {
        get { return FilterDevice.Current; }
    }

    public virtual void Start()
    {
        if (!Device.SupportsImageEffects)
        {
            enabled = false;
            return;
        }
        if (!monoNoiseShader || !colorNoiseShader)
        {
            Debug.Log("The film grain needs both noise shaders; the effect is switched off");
            enabled = false;
            return;
        }
        if (!Device.IsShaderSupported(monoNoiseShader))
            enabled = false;
        else if (!Device.IsShaderSupported(colorNoiseShader))
            colorUnsupported = true;
    }

    public Material NoiseMaterial
    {
        get
        {
            monoNoiseMaterial = FilterObjects.Ensure(monoNoiseMaterial, monoNoiseShader);
            if (!colorUnsupported)
                colorNoiseMaterial = FilterObjects.Ensure(colorNoiseMaterial, colorNoiseShader);
            return colorUnsupported || singleChannel ? monoNoiseMaterial : colorNoiseMaterial;
        }
    }

    public virtual void OnDisable()
    {
        FilterObjects.Destroy(monoNoiseMaterial);
        FilterObjects.Destroy(colorNoiseMaterial);
    }

    public void ClampSettings()
    {
        grainMin = Mathf.Clamp(grainMin, 0f, 5f);
        grainMax = Mathf.Clamp(grainMax, 0f, 5f);
        scratchMin = Mathf.Clamp(scratchMin, 0f, 5f);
        scratchMax = Mathf.Clamp(scratchMax, 0f, 5f);
        scratchRate = Mathf.Clamp(scratchRate, 1f, 30f);
        scratchWobble = Mathf.Clamp(scratchWobble, 0f, 1f);
        grainScale = Mathf.Clamp(grainScale, 0.1f, 50f);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        IFilterDevice device = Device;
        ClampSettings();
        if (scratchHold <= 0f)
        {
            scratchHold = device.RandomValue() * 2f / scratchRate;
            scratchU = device.RandomValue();
            scratchV = device.RandomValue();
        }
        scratchHold -= device.DeltaTime;

        // Without both textures there is no noise to lay over: the frame passes unchanged.
        if (!grainImage || !scratchImage)
        {
            device.Copy(source, destination);
            return;
        }
        Material material = NoiseMaterial;
        device.SetTexture(material, GrainInput, grainImage);
        device.SetTexture(material, ScratchInput, scratchImage);
        float s = 1f / grainScale;
        float grainU = device.RandomValue();
        float grainV = device.RandomValue();
        device.SetVector(material, GrainOffsetScaleInput,
                         new Vector4(grainU, grainV, (float)device.ScreenWidth / grainImage.width * s,
                                     (float)device.ScreenHeight / grainImage.height * s));
        float wobbleU = device.RandomValue() * scratchWobble;
        float wobbleV = device.RandomValue() * scratchWobble;
        device.SetVector(material, ScratchOffsetScaleInput,
                         new Vector4(scratchU + wobbleU, scratchV + wobbleV, (float)device.ScreenWidth / scratchImage.width,
                                     (float)device.ScreenHeight / scratchImage.height));
        float grain = Range(device, grainMin, grainMax);
        float scratch = Range(device, scratchMin, scratchMax);
        device.SetVector(material, IntensityInput, new Vector4(grain, scratch, 0f, 0f));
        device.Blit(source, destination, material, -1);
    }

    // A uniform draw between low and high from the device's generator.
    static float Range(IFilterDevice device, float low, float high)
    {
        return low + (high - low) * device.RandomValue();
    }
}
