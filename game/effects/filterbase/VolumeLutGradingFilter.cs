using OrvexEngine;

// Maps every colour of the image through a 3D lookup texture: the 16-cube
// identity unless a lookup was imported from a strip of side-by-side slices.
// The pass follows the project's colour space (0 gamma, 1 linear).
public class VolumeLutGradingFilter : CameraFilterBase
{
    public const int IdentitySize = 16;
    public const string ScaleInput = "_Scale";
    public const string OffsetInput = "_Offset";
    public const string LutInput = "_ClutTex";

    public Shader lutShader;
    public Material lutMaterial;
    public Texture3D volumeLut;
    public string lutSourceName = "";

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        lutMaterial = PrepareMaterialOrDisable(lutShader, lutMaterial);
        // Missing 3D textures only warn; the component stays on and copies.
        if (!filterAvailable || !Device.Supports3DTextures)
            WarnFilterDisabled();
        return filterAvailable && enabled;
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        IFilterDevice device = Device;
        if (!ValidateResources() || !device.Supports3DTextures)
        {
            device.Copy(source, destination);
            return;
        }
        if (!volumeLut)
            BuildIdentityLut();
        int size = volumeLut.width;
        device.SetWrapMode(volumeLut, TextureWrapMode.Clamp);
        device.SetFloat(lutMaterial, ScaleInput, (size - 1) / (1.0f * size));
        device.SetFloat(lutMaterial, OffsetInput, 1.0f / (2.0f * size));
        device.SetTexture(lutMaterial, LutInput, volumeLut);
        device.Blit(source, destination, lutMaterial, device.ActiveColorSpace == 1 ? 1 : 0);
    }

    // Offered to tools; nothing at run time calls it.
    public virtual void ImportStrip(Texture2D strip, string sourceName)
    {
        if (!strip)
        {
            Debug.LogError("Cannot import a colour lookup: no strip texture given");
            return;
        }
        int n = strip.height;
        if (!HasCubeLayout(strip))
        {
            Debug.LogWarning("The texture " + strip.name + " is not a colour lookup strip: its width must be its height squared");
            lutSourceName = "";
            return;
        }
        Color[] strips = strip.GetPixels();
        var cube = new Color[strips.Length];
        // Slice z lies in columns z*n .. z*n+n-1; the strip's rows run the other way.
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    cube[x + y * n + z * n * n] = strips[z * n + x + (n - y - 1) * n * n];
        StoreLut(n, cube);
        lutSourceName = sourceName;
    }

    public virtual bool HasCubeLayout(Texture2D strip)
    {
        if (!strip)
            return false;
        return strip.height == Mathf.FloorToInt(Mathf.Sqrt(strip.width));
    }

    public virtual void BuildIdentityLut()
    {
        const int n = IdentitySize;
        var cube = new Color[n * n * n];
        float step = 1.0f / (n - 1.0f);
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    cube[x + y * n + z * n * n] = new Color(x * step, y * step, z * step, 1f);
        StoreLut(n, cube);
        lutSourceName = "";
    }

    void StoreLut(int n, Color[] cube)
    {
        if (volumeLut)
            Object.DestroyImmediate(volumeLut);
        var lut = new Texture3D(n, n, n, TextureFormat.ARGB32, false);
        lut.SetPixels(cube);
        lut.Apply();
        volumeLut = lut;
    }

    // Answers OnDestroy, so the lookup survives the component being switched off.
    public virtual void ReleaseLut()
    {
        if (volumeLut)
            Object.DestroyImmediate(volumeLut);
        volumeLut = null;
    }

    public virtual void OnDisable()
    {
        if (lutMaterial)
            Object.DestroyImmediate(lutMaterial);
        lutMaterial = null;
    }

    public void OnDestroy()
    {
        ReleaseLut();
    }
}
