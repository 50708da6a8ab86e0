using OrvexEngine;

// Shows the image blurred: a quarter-size copy through rounds of four-tap
// passes whose taps move outward each round.
public class ConeTapBlurFilter : MonoBehaviour
{
    public Shader coneShader;
    public int coneRounds = 3;
    public float coneSpread = 0.6f;

    // One material for every instance of the effect.
    public static Material sharedConeMaterial;

    static IFilterDevice Device
    {
        get { return FilterDevice.Current; }
    }

    public Material ConeMaterial
    {
        get
        {
            sharedConeMaterial = FilterObjects.Ensure(sharedConeMaterial, coneShader, HideFlags.DontSave);
            return sharedConeMaterial;
        }
    }

    public virtual void Start()
    {
        if (!Device.SupportsImageEffects)
        {
            enabled = false;
            return;
        }
        if (!coneShader || !Device.IsShaderSupported(ConeMaterial.shader))
            enabled = false;
    }

    // Destroys the shared material for every instance; the next render makes it again.
    public virtual void OnDisable()
    {
        FilterObjects.Destroy(sharedConeMaterial);
    }

    public void QuarterDownsample(RenderTexture source, RenderTexture dest)
    {
        Device.BlitMultiTap(source, dest, ConeMaterial, Taps(1f));
    }

    public void ConeTapPass(RenderTexture source, RenderTexture dest, int round)
    {
        float d = round * coneSpread + 0.5f;
        Device.BlitMultiTap(source, dest, ConeMaterial, Taps(d));
    }

    static Vector2[] Taps(float d)
    {
        return new[] { new Vector2(-d, -d), new Vector2(-d, d), new Vector2(d, d), new Vector2(d, -d) };
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        int width = source.width / 4;
        int height = source.height / 4;
        RenderTexture blurred = Device.GetTemporary(width, height, 0, RenderTextureFormat.Default);
        QuarterDownsample(source, blurred);
        for (int round = 0; round < coneRounds; ++round)
        {
            RenderTexture next = Device.GetTemporary(width, height, 0, RenderTextureFormat.Default);
            ConeTapPass(blurred, next, round);
            Device.ReleaseTemporary(blurred);
            blurred = next;
        }
        Device.Copy(blurred, destination);
        Device.ReleaseTemporary(blurred);
    }
}
