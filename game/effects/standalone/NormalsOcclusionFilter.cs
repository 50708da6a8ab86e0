using OrvexEngine;

// Darkens occluded areas from the camera's depth-and-normals texture: the
// occlusion runs at a reduced size, optionally blurred both ways at full
// size, then combined with the image.
public class NormalsOcclusionFilter : MonoBehaviour
{
    public const int BlurPass = 3;
    public const int CompositePass = 4;
    public const string RandomInput = "_RandomTexture";
    public const string FarPlaneInput = "_FarCorner";
    public const string NoiseScaleInput = "_NoiseScale";
    public const string ParametersInput = "_Params";
    public const string BlurOffsetsInput = "_TexelOffsetScale";
    public const string OcclusionInput = "_SSAO";

    public Shader aoShader;
    public Material aoMaterial;
    public Texture aoNoiseTexture;
    public float aoRadius = 0.4f;
    public OcclusionSampleLevel sampleLevel = OcclusionSampleLevel.Medium;
    public float aoStrength = 1.5f;
    public int aoBlurWidth = 2;
    public int aoDivisor = 2;
    public float aoFalloff = 1f;
    public float aoNearLimit = 0.01f;
    public bool aoReady = false;

    static IFilterDevice Device
    {
        get { return FilterDevice.Current; }
    }

    public static Material MakeMaterial(Shader shader)
    {
        if (!shader)
            return null;
        return FilterObjects.Ensure(null, shader);
    }

    public static void DropMaterial(Material material)
    {
        FilterObjects.Destroy(material);
    }

    public void EnsureMaterial()
    {
        if (aoMaterial)
            return;
        if (!aoShader || !Device.IsShaderSupported(aoShader))
            return;
        aoMaterial = MakeMaterial(aoShader);
        Device.SetTexture(aoMaterial, RandomInput, aoNoiseTexture);
    }

    public virtual void Start()
    {
        if (!Device.SupportsImageEffects || !Device.SupportsRenderTextureFormat(CameraFilterBase.DepthFormat))
        {
            aoReady = false;
            enabled = false;
            return;
        }
        EnsureMaterial();
        if (!aoMaterial || aoMaterial.passCount != 5)
        {
            aoReady = false;
            enabled = false;
            return;
        }
        aoReady = true;
    }

    public virtual void OnEnable()
    {
        Camera cameraHere = GetComponent<Camera>();
        if (cameraHere != null)
            cameraHere.depthTextureMode = cameraHere.depthTextureMode | DepthTextureMode.DepthNormals;
    }

    public virtual void OnDisable()
    {
        DropMaterial(aoMaterial);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        IFilterDevice device = Device;
        if (!aoReady || !aoShader || !device.IsShaderSupported(aoShader))
        {
            // Nothing reaches the destination this frame; the component stays off from here.
            enabled = false;
            return;
        }
        EnsureMaterial();
        aoRadius = Mathf.Clamp(aoRadius, 0.05f, 1f);
        aoStrength = Mathf.Clamp(aoStrength, 0.5f, 4f);
        aoBlurWidth = Mathf.Clamp(aoBlurWidth, 0, 4);
        aoDivisor = Mathf.Clamp(aoDivisor, 1, 6);
        aoFalloff = Mathf.Clamp(aoFalloff, 0.2f, 2f);
        aoNearLimit = Mathf.Clamp(aoNearLimit, 0.00001f, 0.5f);

        Material material = aoMaterial;
        RenderTexture occlusion = device.GetTemporary(source.width / aoDivisor, source.height / aoDivisor, 0,
                                                      RenderTextureFormat.Default);
        device.SetVector(material, FarPlaneInput, FarPlane(GetComponent<Camera>()));
        float noiseWidth = 1f, noiseHeight = 1f;
        if (aoNoiseTexture)
        {
            noiseWidth = aoNoiseTexture.width;
            noiseHeight = aoNoiseTexture.height;
        }
        device.SetVector(material, NoiseScaleInput, new Vector4(occlusion.width / noiseWidth, occlusion.height / noiseHeight, 0f, 0f));
        device.SetVector(material, ParametersInput, new Vector4(aoRadius, aoNearLimit, 1f / aoFalloff, aoStrength));

        bool blurred = aoBlurWidth > 0;
        device.Blit(blurred ? null : source, occlusion, material, (int)sampleLevel);
        if (blurred)
        {
            RenderTexture across = device.GetTemporary(source.width, source.height, 0, RenderTextureFormat.Default);
            device.SetVector(material, BlurOffsetsInput, new Vector4((float)aoBlurWidth / source.width, 0f, 0f, 0f));
            device.SetTexture(material, OcclusionInput, occlusion);
            device.Blit(null, across, material, BlurPass);
            device.ReleaseTemporary(occlusion);

            RenderTexture down = device.GetTemporary(source.width, source.height, 0, RenderTextureFormat.Default);
            device.SetVector(material, BlurOffsetsInput, new Vector4(0f, (float)aoBlurWidth / source.height, 0f, 0f));
            device.SetTexture(material, OcclusionInput, across);
            device.Blit(source, down, material, BlurPass);
            device.ReleaseTemporary(across);
            occlusion = down;
        }
        device.SetTexture(material, OcclusionInput, occlusion);
        device.Blit(source, destination, material, CompositePass);
        device.ReleaseTemporary(occlusion);
    }

    // The far plane's half extents and distance; an object without a camera has none.
    public static Vector4 FarPlane(Camera cameraHere)
    {
        if (cameraHere == null)
            return Vector4.zero;
        float far = cameraHere.farClipPlane;
        float y = Mathf.Tan(cameraHere.fieldOfView * 0.017453292f * 0.5f) * far;
        float x = y * cameraHere.aspect;
        return new Vector4(x, y, far, 0f);
    }
}
