using OrvexEngine;

// Base of the camera effects that sit on a camera and rework its image in
// OnRenderImage: decides whether the effect can run on this device, makes its
// materials (never saved with the scene) and switches the component off when
// something it needs is missing. A derived effect overrides ValidateResources,
// runs it at the start of every OnRenderImage and copies the image unchanged
// when it fails.
public class CameraFilterBase : MonoBehaviour
{
    // Materials and textures the effects make are never written into a scene.
    public const HideFlags CreatedObjectFlags = HideFlags.DontSave;
    public const int DepthFormat = 1;
    public const int HdrFormat = 2;

    public bool hdrTargetsAvailable = true;
    public bool computeTierAvailable = false;
    public bool filterAvailable = true;

    protected static IFilterDevice Device
    {
        get { return FilterDevice.Current; }
    }

    // A one-pixel frame along the four edges of target, every pass of material.
    public virtual void DrawEdgeFrame(RenderTexture target, Material material)
    {
        EdgeFrame(target, material);
    }

    public static void EdgeFrame(RenderTexture target, Material material)
    {
        IFilterDevice device = Device;
        device.SetActive(target);
        device.PushMatrix();
        device.LoadOrtho();
        float pixelX = 1f / target.width;
        float pixelY = 1f / target.height;
        for (int pass = 0; pass < material.passCount; ++pass)
        {
            device.SetPass(material, pass);
            device.Begin(GL.QUADS);
            TexturedQuad(device, 0f, pixelX, 0f, 1f, EdgeZ);
            TexturedQuad(device, 1f - pixelX, 1f, 0f, 1f, EdgeZ);
            TexturedQuad(device, 0f, 1f, 0f, pixelY, EdgeZ);
            TexturedQuad(device, 0f, 1f, 1f - pixelY, 1f, EdgeZ);
            device.End();
        }
        device.PopMatrix();
    }

    const float EdgeZ = 0.1f;

    // The whole texture over the quad, its v running 1 along y1 to 0 along y2.
    public static void TexturedQuad(IFilterDevice device, float x1, float x2, float y1, float y2, float z)
    {
        device.TexCoord2(0f, 1f);
        device.Vertex3(x1, y1, z);
        device.TexCoord2(1f, 1f);
        device.Vertex3(x2, y1, z);
        device.TexCoord2(1f, 0f);
        device.Vertex3(x2, y2, z);
        device.TexCoord2(0f, 0f);
        device.Vertex3(x1, y2, z);
    }

    public virtual void DisableFilter()
    {
        enabled = false;
        filterAvailable = false;
    }

    // Names the shader and the effect; switches the effect off when the shader cannot run.
    public virtual bool ReportShaderState(Shader shader)
    {
        Debug.Log("The shader " + shader + " on effect " + this + " was checked for this device");
        if (!Device.IsShaderSupported(shader))
            DisableFilter();
        return false;
    }

    public virtual void WarnFilterDisabled()
    {
        Debug.LogWarning("Effect " + this + " is switched off: this device cannot run it");
    }

    public virtual bool IsComputeTierAvailable()
    {
        return computeTierAvailable;
    }

    public virtual bool TestPlatformSupport(bool needsDepth, bool needsHdr)
    {
        if (!TestPlatformSupport(needsDepth))
            return false;
        if (needsHdr && !hdrTargetsAvailable)
        {
            DisableFilter();
            return false;
        }
        return true;
    }

    public virtual bool TestPlatformSupport(bool needsDepth)
    {
        IFilterDevice device = Device;
        filterAvailable = true;
        hdrTargetsAvailable = device.SupportsRenderTextureFormat(HdrFormat);
        // Compute support is only asked of devices at shader level 50 or more.
        computeTierAvailable = device.GraphicsShaderLevel >= 50 && device.SupportsComputeShaders;
        if (!device.SupportsImageEffects || !device.SupportsRenderTextures)
        {
            DisableFilter();
            return false;
        }
        if (needsDepth && !device.SupportsRenderTextureFormat(DepthFormat))
        {
            DisableFilter();
            return false;
        }
        if (needsDepth)
            AddDepthTextureMode(DepthTextureMode.Depth);
        return true;
    }

    public virtual void Start()
    {
        ValidateResources();
    }

    // Only an effect that does not override this reaches it.
    public virtual bool ValidateResources()
    {
        Debug.LogWarning("Effect " + this + " checks no resources of its own; it needs its own ValidateResources");
        return filterAvailable;
    }

    // The end of every effect's validation: the warning when it cannot run, and the answer. A missing
    // shader switches the component off but leaves the effect available; that frame cannot run either.
    protected bool FinishValidation()
    {
        if (!filterAvailable)
            WarnFilterDisabled();
        return filterAvailable && enabled;
    }

    // The start of every effect's frame: validates, and when the effect cannot
    // run copies the image unchanged and answers true (the frame is done).
    protected bool CopiedUnchanged(RenderTexture source, RenderTexture destination)
    {
        if (ValidateResources())
            return false;
        Device.Copy(source, destination);
        return true;
    }

    public virtual bool TestPlatformSupport()
    {
        return TestPlatformSupport(false);
    }

    public virtual void OnEnable()
    {
        filterAvailable = true;
    }

    public virtual Material PrepareMaterial(Shader shader, Material material)
    {
        if (!shader)
        {
            LogShaderMissing();
            return null;
        }
        bool supported = Device.IsShaderSupported(shader);
        if (supported && material && material.shader == shader)
            return material;
        if (!supported)
            return null;
        return CreateFilterMaterial(shader);
    }

    public virtual Material PrepareMaterialOrDisable(Shader shader, Material material)
    {
        if (!shader)
        {
            // filterAvailable stays as it is, so switching the component on again retries.
            LogShaderMissing();
            enabled = false;
            return null;
        }
        bool supported = Device.IsShaderSupported(shader);
        if (supported && material && material.shader == shader)
            return material;
        if (!supported)
        {
            DisableFilter();
            Debug.Log("The shader " + shader + " on effect " + this + " cannot run on this device; the effect is switched off");
            return null;
        }
        return CreateFilterMaterial(shader);
    }

    void LogShaderMissing()
    {
        Debug.Log("No shader set for effect " + this);
    }

    static Material CreateFilterMaterial(Shader shader)
    {
        Material created = Device.CreateMaterial(shader);
        if (!created)
            return null;
        Device.SetHideFlags(created, CreatedObjectFlags);
        return created;
    }

    // Adds bits to the camera's depth-texture mode, leaving the others set.
    protected void AddDepthTextureMode(DepthTextureMode bits)
    {
        Camera cameraHere = GetComponent<Camera>();
        if (cameraHere != null)
            cameraHere.depthTextureMode = cameraHere.depthTextureMode | bits;
    }

    // The camera's projection, or the identity when the effect sits on no camera.
    protected Matrix4x4 CameraProjection()
    {
        Camera cameraHere = GetComponent<Camera>();
        return cameraHere != null ? cameraHere.projectionMatrix : Matrix4x4.identity;
    }

    // Temporary with no depth buffer in the device's default format.
    protected static RenderTexture Temporary(int width, int height)
    {
        return Device.GetTemporary(width, height, 0, RenderTextureFormat.Default);
    }
}
