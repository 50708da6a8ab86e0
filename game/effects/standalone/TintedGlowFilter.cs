using OrvexEngine;

// Adds a glow: a tinted quarter-size copy blurred by cone-tap rounds, drawn
// over the unchanged image.
public class TintedGlowFilter : MonoBehaviour
{
    public const string ColorInput = "_Color";

    public Shader haloCompositeShader;
    public Material haloCompositeMaterial;
    public Shader haloBlurShader;
    public Material haloBlurMaterial;
    public Shader haloShrinkShader;
    public Material haloShrinkMaterial;
    public float haloStrength = 1.5f;
    public int haloRounds = 3;
    public float haloSpread = 0.7f;
    public Color haloTint = new Color(1f, 1f, 1f, 0f);

    static IFilterDevice Device
    {
        get { return FilterDevice.Current; }
    }

    Material CompositeMaterial
    {
        get { return haloCompositeMaterial = FilterObjects.Ensure(haloCompositeMaterial, haloCompositeShader); }
    }

    Material BlurMaterial
    {
        get { return haloBlurMaterial = FilterObjects.Ensure(haloBlurMaterial, haloBlurShader); }
    }

    Material ShrinkMaterial
    {
        get { return haloShrinkMaterial = FilterObjects.Ensure(haloShrinkMaterial, haloShrinkShader); }
    }

    public virtual void Start()
    {
        if (!Device.SupportsImageEffects)
        {
            enabled = false;
            return;
        }
        if (!haloShrinkShader)
        {
            Debug.Log("The tinted glow has no shrink shader; the effect is switched off");
            enabled = false;
            return;
        }
        // A missing blur or composite shader cannot make a material: switched off like an unsupported one.
        if (!haloBlurShader || !Device.IsShaderSupported(BlurMaterial.shader))
            enabled = false;
        if (!haloCompositeShader || !Device.IsShaderSupported(CompositeMaterial.shader))
            enabled = false;
        if (!Device.IsShaderSupported(ShrinkMaterial.shader))
            enabled = false;
    }

    public virtual void OnDisable()
    {
        FilterObjects.Destroy(haloCompositeMaterial);
        FilterObjects.Destroy(haloBlurMaterial);
        FilterObjects.Destroy(haloShrinkMaterial);
    }

    public void HaloShrink(RenderTexture source, RenderTexture dest)
    {
        Device.SetColor(ShrinkMaterial, ColorInput, new Color(haloTint.r, haloTint.g, haloTint.b, haloTint.a / 4f));
        Device.Blit(source, dest, ShrinkMaterial, -1);
    }

    public void ConeTapPass(RenderTexture source, RenderTexture dest, int round)
    {
        float d = 0.5f + round * haloSpread;
        Device.BlitMultiTap(source, dest, BlurMaterial,
                            new[] { new Vector2(d, d), new Vector2(-d, d), new Vector2(d, -d), new Vector2(-d, -d) });
    }

    public void HaloComposite(RenderTexture source, RenderTexture dest)
    {
        Device.SetColor(CompositeMaterial, ColorInput, new Color(1f, 1f, 1f, Mathf.Clamp01(haloStrength)));
        Device.Blit(source, dest, CompositeMaterial, -1);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        haloStrength = Mathf.Clamp(haloStrength, 0f, 10f);
        haloRounds = Mathf.Clamp(haloRounds, 0, 30);
        haloSpread = Mathf.Clamp(haloSpread, 0.5f, 1f);

        int width = source.width / 4;
        int height = source.height / 4;
        RenderTexture blurred = Device.GetTemporary(width, height, 0, RenderTextureFormat.Default);
        HaloShrink(source, blurred);
        Device.SetColor(BlurMaterial, ColorInput, new Color(1f, 1f, 1f, 0.25f + Mathf.Clamp01((haloStrength - 1f) / 4f)));
        for (int round = 0; round < haloRounds; ++round)
        {
            RenderTexture next = Device.GetTemporary(width, height, 0, RenderTextureFormat.Default);
            ConeTapPass(blurred, next, round);
            Device.ReleaseTemporary(blurred);
            blurred = next;
        }
        Device.Copy(source, destination);
        HaloComposite(blurred, destination);
        Device.ReleaseTemporary(blurred);
    }
}
