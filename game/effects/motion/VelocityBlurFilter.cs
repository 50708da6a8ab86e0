using OrvexEngine;

// Smears the image along the scene's motion since the previous frame. Mode 0
// uses only the camera's own turn and move, as one screen-space vector; the
// other modes build a velocity buffer from depth and the previous
// view-projection, reduce it to tile maxima and their neighbourhood maxima,
// and reconstruct the blur from them.
public class VelocityBlurFilter : CameraFilterBase
{
    public const string InverseViewProjectionInput = "_InvViewProj";
    public const string PreviousViewProjectionInput = "_PrevViewProj";
    public const string ToPreviousInput = "_ToPrevViewProjCombined";
    public const string MaxVelocityInput = "_MaxVelocity";
    public const string MaxRadiusInput = "_MaxRadiusOrKInPaper";
    public const string MinVelocityInput = "_MinVelocity";
    public const string VelocityScaleInput = "_VelocityScale";
    public const string JitterInput = "_Jitter";
    public const string NoiseInput = "_NoiseTex";
    public const string VelocityInput = "_VelTex";
    public const string NeighbourMaxInput = "_NeighbourMaxTex";
    public const string TileMaxInput = "_TileTexDebug";
    public const string BlurDirectionInput = "_BlurDirectionPacked";
    public const string DebugScaleInput = "_DisplayVelocityScale";
    public const string SoftDepthInput = "_SoftZDistance";
    public const float Epsilon = 1.1754944e-38f;
    public const int VelocityFormat = 13;

    public static int largestTileRadius = 10;

    GameObject helperCameraObject;
    public Shader smearShader;
    public Shader computeSmearShader;
    public Shader velocityReplacementShader;
    public Material smearMaterial;
    public Material computeSmearMaterial;
    public Texture jitterTexture;
    public int smearMode = 2;
    public bool previewActive = false;
    public Vector3 previewVector = new Vector3(1f, 1f, 1f);
    public float translationWeight = 0f;
    public float rotationWeight = 1f;
    public float velocityCap = 8f;
    public float velocityFloor = 0.1f;
    public float velocityGain = 0.375f;
    public float depthSoftness = 0.005f;
    public int velocityBufferDivisor = 1;
    public int stillLayerMask = 0;
    public float jitterStrength = 0.05f;
    public bool debugVelocityView = false;
    public float debugVelocityScale = 1f;
    public Matrix4x4 viewProjectionNow;
    public Matrix4x4 viewProjectionBefore;
    public int lastSnapshotFrame = 0;
    public bool activeLastFrame = false;
    public Vector3 forwardBefore = new Vector3(0f, 0f, 1f);
    public Vector3 rightBefore = new Vector3(1f, 0f, 0f);
    public Vector3 upBefore = new Vector3(0f, 1f, 0f);
    public Vector3 positionBefore = Vector3.zero;

    public override bool ValidateResources()
    {
        TestPlatformSupport(true, true);
        smearMaterial = PrepareMaterialOrDisable(smearShader, smearMaterial);
        if (computeTierAvailable && smearMode == 3)
            computeSmearMaterial = PrepareMaterialOrDisable(computeSmearShader, computeSmearMaterial);
        return FinishValidation();
    }

    public override void Start()
    {
        ValidateResources();
        activeLastFrame = gameObject.activeInHierarchy;
        RefreshViewProjection();
        SnapshotTransform();
        activeLastFrame = false;
    }

    public override void OnEnable()
    {
        AddDepthTextureMode(DepthTextureMode.Depth);
    }

    public virtual int CeilDivide(int x, int d)
    {
        return (x + d - 1) / d;
    }

    public virtual void EaseCameraPosition()
    {
        positionBefore = Vector3.Slerp(positionBefore, transform.position, 0.75f);
    }

    public virtual Camera AcquireHelperCamera()
    {
        Camera own = GetComponent<Camera>();
        if (!helperCameraObject)
        {
            string name = "Velocity helper of " + own.name + " (hidden)";
            GameObject found = GameObject.Find(name);
            helperCameraObject = found ? found : new GameObject(name, typeof(Camera));
        }
        helperCameraObject.hideFlags = HideFlags.DontSave;
        Transform helperTransform = helperCameraObject.transform;
        helperTransform.position = transform.position;
        helperTransform.rotation = transform.rotation;
        helperTransform.localScale = transform.localScale;
        Camera helper = helperCameraObject.GetComponent<Camera>();
        helper.CopyFrom(own);
        helper.enabled = false;
        helper.depthTextureMode = DepthTextureMode.None;
        helper.clearFlags = (CameraClearFlags)4;
        return helper;
    }

    public virtual void SnapshotTransform()
    {
        viewProjectionBefore = viewProjectionNow;
        forwardBefore = transform.forward;
        rightBefore = transform.right;
        upBefore = transform.up;
        positionBefore = transform.position;
    }

    void RefreshViewProjection()
    {
        Camera own = GetComponent<Camera>();
        if (own == null)
            return;
        viewProjectionNow = GL.GetGPUProjectionMatrix(own.projectionMatrix, true) * own.worldToCameraMatrix;
    }

    bool TiledFallback
    {
        get { return smearMode == 2 || smearMode == 4 || (smearMode == 3 && computeSmearMaterial == null); }
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Camera own = GetComponent<Camera>();
        int width = source.width, height = source.height;
        if (smearMode == 0)
            EaseCameraPosition();
        RenderTextureFormat format = device.SupportsRenderTextureFormat(VelocityFormat)
                                         ? (RenderTextureFormat)VelocityFormat
                                         : RenderTextureFormat.ARGBHalf;
        RenderTexture velocity = device.GetTemporary(CeilDivide(width, velocityBufferDivisor),
                                                     CeilDivide(height, velocityBufferDivisor), 0, format);
        velocityCap = Mathf.Max(2f, velocityCap);
        if (TiledFallback)
            velocityCap = Mathf.Min(velocityCap, largestTileRadius);
        int cap = (int)velocityCap;
        int tileWidth = CeilDivide(velocity.width, cap);
        int tileHeight = CeilDivide(velocity.height, cap);
        float tileSize = velocity.width / tileWidth;
        RenderTexture tileMax = device.GetTemporary(tileWidth, tileHeight, 0, format);
        RenderTexture neighbourMax = device.GetTemporary(tileWidth, tileHeight, 0, format);
        foreach (Texture pointFiltered in new Texture[] { velocity, tileMax, neighbourMax })
            device.SetFilterMode(pointFiltered, FilterMode.Point);
        if (jitterTexture)
            device.SetFilterMode(jitterTexture, FilterMode.Point);
        foreach (Texture clamped in new Texture[] { source, velocity, neighbourMax, tileMax })
            device.SetWrapMode(clamped, TextureWrapMode.Clamp);

        RefreshViewProjection();
        if (gameObject.activeInHierarchy && !activeLastFrame)
            SnapshotTransform();
        activeLastFrame = gameObject.activeInHierarchy;

        Material material = smearMaterial;
        Matrix4x4 inverse = Matrix4x4.Inverse(viewProjectionNow);
        device.SetMatrix(material, InverseViewProjectionInput, inverse);
        device.SetMatrix(material, PreviousViewProjectionInput, viewProjectionBefore);
        device.SetMatrix(material, ToPreviousInput, viewProjectionBefore * inverse);
        device.SetFloat(material, MaxVelocityInput, tileSize);
        device.SetFloat(material, MaxRadiusInput, tileSize);
        device.SetFloat(material, MinVelocityInput, velocityFloor);
        device.SetFloat(material, VelocityScaleInput, velocityGain);
        device.SetFloat(material, JitterInput, jitterStrength);
        device.SetTexture(material, NoiseInput, jitterTexture);
        device.SetTexture(material, VelocityInput, velocity);
        device.SetTexture(material, NeighbourMaxInput, neighbourMax);
        device.SetTexture(material, TileMaxInput, tileMax);

        if (previewActive && own != null)
        {
            Matrix4x4 offset = Matrix4x4.identity;
            offset.SetTRS(previewVector * 0.3333f, Quaternion.identity, Vector3.one);
            viewProjectionBefore = GL.GetGPUProjectionMatrix(own.projectionMatrix, true) * offset * own.worldToCameraMatrix;
            device.SetMatrix(material, PreviousViewProjectionInput, viewProjectionBefore);
            device.SetMatrix(material, ToPreviousInput, viewProjectionBefore * inverse);
        }

        if (smearMode == 0)
            device.SetVector(material, BlurDirectionInput, CameraBlurVector(own, width));
        else
        {
            device.Blit(source, velocity, material, 0);
            if (stillLayerMask != 0)
                RedrawStillLayers(velocity);
        }

        if (!previewActive && device.FrameCount != lastSnapshotFrame)
        {
            lastSnapshotFrame = device.FrameCount;
            SnapshotTransform();
        }
        device.SetFilterMode(source, FilterMode.Bilinear);

        if (debugVelocityView)
        {
            device.SetFloat(material, DebugScaleInput, debugVelocityScale);
            device.Blit(velocity, destination, material, 1);
        }
        else if (smearMode == 3 && computeSmearMaterial != null)
        {
            Material compute = computeSmearMaterial;
            device.SetFloat(compute, MinVelocityInput, velocityFloor);
            device.SetFloat(compute, VelocityScaleInput, velocityGain);
            device.SetFloat(compute, JitterInput, jitterStrength);
            device.SetTexture(compute, NoiseInput, jitterTexture);
            device.SetTexture(compute, VelocityInput, velocity);
            device.SetTexture(compute, NeighbourMaxInput, neighbourMax);
            device.SetFloat(compute, SoftDepthInput, Mathf.Max(0.00025f, depthSoftness));
            device.SetFloat(compute, MaxRadiusInput, tileSize);
            device.Blit(velocity, tileMax, compute, 0);
            device.Blit(tileMax, neighbourMax, compute, 1);
            device.Blit(source, destination, compute, 2);
        }
        else if (smearMode == 2 || smearMode == 3 || smearMode == 4)
        {
            device.SetFloat(material, SoftDepthInput, Mathf.Max(0.00025f, depthSoftness));
            device.Blit(velocity, tileMax, material, 2);
            device.Blit(tileMax, neighbourMax, material, 3);
            device.Blit(source, destination, material, smearMode == 4 ? 7 : 4);
        }
        else
            device.Blit(source, destination, material, smearMode == 0 ? 6 : 5);

        device.ReleaseTemporary(velocity);
        device.ReleaseTemporary(tileMax);
        device.ReleaseTemporary(neighbourMax);
    }

    // Mode 0: the camera's turn since the snapshot (and, when weighted, its move) in pixels.
    public Vector4 CameraBlurVector(Camera own, int width)
    {
        float fov = own != null ? own.fieldOfView : 60f;
        if (previewActive)
            return new Vector4(previewVector.y, previewVector.x, 0f, previewVector.z) * 0.5f * fov;
        Vector3 up = transform.up, forward = transform.forward, right = transform.right;
        float lookUpDown = Vector3.Dot(up, Vector3.up);
        Vector3 moved = positionBefore - transform.position;
        float distance = moved.magnitude;
        float turn = width * 0.75f;
        float forwardAngle = Vector3.Angle(forward, forwardBefore);
        float x = rotationWeight * Vector3.Angle(up, upBefore) / fov * turn;
        float y = rotationWeight * lookUpDown * forwardAngle / fov * turn;
        float z = rotationWeight * (1f - lookUpDown) * forwardAngle / fov * turn;
        float w = 0f;
        if (distance > Epsilon && translationWeight > Epsilon)
        {
            float move = width * 0.5f;
            w = translationWeight * Vector3.Dot(forward, moved) * move;
            x += translationWeight * Vector3.Dot(up, moved) * move;
            y += translationWeight * Vector3.Dot(right, moved) * move;
        }
        return new Vector4(x, y, z, w);
    }

    void RedrawStillLayers(RenderTexture velocity)
    {
        Camera helper = AcquireHelperCamera();
        if (!helper || stillLayerMask == 0 || !velocityReplacementShader || !Device.IsShaderSupported(velocityReplacementShader))
            return;
        helper.targetTexture = velocity;
        helper.cullingMask = stillLayerMask;
        helper.RenderWithShader(velocityReplacementShader, "");
    }

    public virtual void OnDisable()
    {
        FilterObjects.Destroy(smearMaterial);
        smearMaterial = null;
        FilterObjects.Destroy(computeSmearMaterial);
        computeSmearMaterial = null;
        FilterObjects.Destroy(helperCameraObject);
        helperCameraObject = null;
    }
}
