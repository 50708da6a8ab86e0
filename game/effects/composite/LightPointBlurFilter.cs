using OrvexEngine;

// Shafts of light from a light's screen point: a reduced mask of the image
// (from depth, or from a sky-only render), blurred in steps of growing
// radius around that point, composited tinted over the image.
public class LightPointBlurFilter : CameraFilterBase
{
    public const string RadiusInput = "_BlurRadius4";
    public const string LightPointInput = "_SunPosition";
    public const string ThresholdInput = "_SunThreshold";
    public const string SkyboxInput = "_Skybox";
    public const string ColorInput = "_SunColor";
    public const string MaskInput = "_ColorBuffer";

    public Transform lightSource;
    public Shader shaftShader;
    public Material shaftMaterial;
    public Shader frameShader;
    public Material frameMaterial;
    public int resolutionMode = 1;
    public int compositeMode = 0;
    public int blurSteps = 2;
    public Color tint = Color.white;
    public float stepRadius = 2.5f;
    public float strength = 1.15f;
    public float cutoff = 0.75f;
    public float reach = 0.75f;
    public bool depthAware = true;

    public override bool ValidateResources()
    {
        TestPlatformSupport(depthAware);
        shaftMaterial = PrepareMaterialOrDisable(shaftShader, shaftMaterial);
        frameMaterial = PrepareMaterialOrDisable(frameShader, frameMaterial);
        return FinishValidation();
    }

    int Divider
    {
        get { return resolutionMode == 1 ? 2 : resolutionMode == 2 ? 1 : 4; }
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Camera own = GetComponent<Camera>();
        if (depthAware)
            AddDepthTextureMode(DepthTextureMode.Depth);
        int width = source.width / Divider, height = source.height / Divider;
        Vector3 p = lightSource && own != null ? own.WorldToViewportPoint(lightSource.position) : new Vector3(0.5f, 0.5f, 0f);
        Material material = shaftMaterial;

        RenderTexture blurred = Temporary(width, height);
        device.SetVector(material, RadiusInput, new Vector4(1f, 1f, 0f, 0f) * stepRadius);
        device.SetVector(material, LightPointInput, new Vector4(p.x, p.y, p.z, reach));
        device.SetFloat(material, ThresholdInput, 1f - cutoff);
        if (depthAware)
            device.Blit(source, blurred, material, 2);
        else
        {
            RenderTexture sky = Temporary(source.width, source.height);
            device.SetActive(sky);
            GL.ClearWithSkybox(false, own);
            device.SetTexture(material, SkyboxInput, sky);
            device.Blit(source, blurred, material, 3);
            device.ReleaseTemporary(sky);
        }
        DrawEdgeFrame(blurred, frameMaterial);

        blurSteps = Mathf.Clamp(blurSteps, 1, 4);
        float ofs = stepRadius * 0.0013020834f;
        device.SetVector(material, RadiusInput, new Vector4(ofs, ofs, 0f, 0f));
        device.SetVector(material, LightPointInput, new Vector4(p.x, p.y, p.z, reach));
        for (int k = 0; k < blurSteps; ++k)
        {
            RenderTexture a = Temporary(width, height);
            device.Blit(blurred, a, material, 1);
            device.ReleaseTemporary(blurred);
            ofs = stepRadius * ((2 * k + 1) * 6.0f) / 768.0f;
            device.SetVector(material, RadiusInput, new Vector4(ofs, ofs, 0f, 0f));
            blurred = Temporary(width, height);
            device.Blit(a, blurred, material, 1);
            device.ReleaseTemporary(a);
            ofs = stepRadius * ((2 * k + 2) * 6.0f) / 768.0f;
            device.SetVector(material, RadiusInput, new Vector4(ofs, ofs, 0f, 0f));
        }
        // A light behind the camera adds nothing.
        Vector4 color = p.z >= 0f ? new Vector4(tint.r, tint.g, tint.b, tint.a) * strength : Vector4.zero;
        device.SetVector(material, ColorInput, color);
        device.SetTexture(material, MaskInput, blurred);
        device.Blit(source, destination, material, compositeMode != 0 ? 4 : 0);
        device.ReleaseTemporary(blurred);
    }
}
