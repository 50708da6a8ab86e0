using OrvexEngine;

// Depth of field by disc blur (passes of one material, at half or full size)
// or, on compute-tier devices, by scattering: a pass appends bright points to
// a GPU buffer and they are drawn as sprites with one indirect draw.
public class ScatterFocusFilter : CameraFilterBase
{
    public const string FocusParametersInput = LayeredFocusFilter.FocusCurveInput;
    public const string OffsetsInput = "_Offsets";
    public const string NearCoverageInput = "_FgOverlap";
    public const string LowBlurInput = "_LowRez";
    public const string HighlightsInput = "_BlurredColor";
    public const string SpawnRateInput = "_SpawnHeuristic";
    public const string SpriteParametersInput = "_BokehParams";
    public const string NearFieldInput = "_FgCocMask";
    public const string PointBufferInput = "pointBuffer";
    public const string ScreenParametersInput = "_Screen";
    public const int ArgumentBufferType = 256;
    public const int AppendBufferType = 2;
    public const int PointCapacity = 90000;
    public const int PointStride = 28;

    public Transform focusTarget;
    public Shader focusShader;
    public Material focusMaterial;
    public Shader scatterShader;
    public Material scatterMaterial;
    public Texture spriteTexture;
    public ComputeBuffer argumentBuffer;
    public ComputeBuffer pointBuffer;
    public bool showFocus = false;
    public float focusDistance = 10.0f;
    public float focusWidth = 0.05f;
    public float lensOpening = 11.5f;
    public float blurLimit = 2.0f;
    public bool fullResolution = false;
    public int blurMode = 0;
    public int sampleMode = 2;
    public bool includeNear = false;
    public float nearOverlap = 1.0f;
    public float spriteThreshold = 0.5f;
    public float spawnRate = 0.0875f;
    public float spriteScale = 1.2f;
    public float spriteIntensity = 2.5f;
    public float focusDepth01 = 10.0f;
    public float blurWidth = 1.0f;

    public override bool ValidateResources()
    {
        TestPlatformSupport(true);
        focusMaterial = PrepareMaterialOrDisable(focusShader, focusMaterial);
        if (computeTierAvailable && blurMode == 1)
        {
            scatterMaterial = PrepareMaterialOrDisable(scatterShader, scatterMaterial);
            CreateBuffers();
        }
        return FinishValidation();
    }

    public override void OnEnable()
    {
        AddDepthTextureMode(DepthTextureMode.Depth);
    }

    public virtual void OnDisable()
    {
        ReleaseBuffers();
        FilterObjects.Destroy(focusMaterial);
        focusMaterial = null;
        FilterObjects.Destroy(scatterMaterial);
        scatterMaterial = null;
    }

    public virtual float FocusDepth01(float distance)
    {
        return LayeredFocusFilter.FocusDepthOf(GetComponent<Camera>(), distance);
    }

    public virtual void CreateBuffers()
    {
        IFilterDevice device = Device;
        if (argumentBuffer == null)
        {
            argumentBuffer = device.CreateComputeBuffer(1, 16, (ComputeBufferType)ArgumentBufferType);
            device.SetBufferData(argumentBuffer, new[] { 0, 1, 0, 0 });
        }
        if (pointBuffer == null)
            pointBuffer = device.CreateComputeBuffer(PointCapacity, PointStride, (ComputeBufferType)AppendBufferType);
    }

    public virtual void ReleaseBuffers()
    {
        if (argumentBuffer != null)
            argumentBuffer.Release();
        argumentBuffer = null;
        if (pointBuffer != null)
            pointBuffer.Release();
        pointBuffer = null;
    }

    RenderTexture Sized(int width, int height, RenderTexture like)
    {
        return Device.GetTemporary(width, height, 0, like.format);
    }

    void FocusBlit(RenderTexture from, RenderTexture to, int pass)
    {
        Device.Blit(from, to, focusMaterial, pass);
    }

    void Offsets(Vector4 value)
    {
        Device.SetVector(focusMaterial, OffsetsInput, value);
    }

    public void WriteCoverage(RenderTexture target, bool dilateNear)
    {
        IFilterDevice device = Device;
        device.SetTexture(focusMaterial, NearCoverageInput, null);
        if (!includeNear || !dilateNear)
        {
            FocusBlit(target, target, 0);
            return;
        }
        int width = target.width / 2, height = target.height / 2;
        RenderTexture t1 = Sized(width, height, target);
        FocusBlit(target, t1, 4);
        float d = blurWidth * nearOverlap;
        Offsets(new Vector4(0f, d, 0f, d));
        RenderTexture t2 = Sized(width, height, target);
        FocusBlit(t1, t2, 2);
        device.ReleaseTemporary(t1);
        Offsets(new Vector4(d, 0f, 0f, d));
        t1 = Sized(width, height, target);
        FocusBlit(t2, t1, 2);
        device.ReleaseTemporary(t2);
        device.SetTexture(focusMaterial, NearCoverageInput, t1);
        device.MarkRestoreExpected(target);
        FocusBlit(target, target, 13);
        device.ReleaseTemporary(t1);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Camera own = GetComponent<Camera>();
        if (lensOpening < 0f)
            lensOpening = 0f;
        if (blurLimit < 0.1f)
            blurLimit = 0.1f;
        focusWidth = Mathf.Clamp(focusWidth, 0f, 2f);
        blurWidth = Mathf.Max(blurLimit, 0f);
        focusDepth01 = focusTarget ? own.WorldToViewportPoint(focusTarget.position).z / own.farClipPlane
                                   : FocusDepth01(focusDistance);
        device.SetVector(focusMaterial, FocusParametersInput, new Vector4(1.0f, focusWidth, lensOpening / 10.0f, focusDepth01));

        RenderTexture low = null, low2 = null;
        if (showFocus)
        {
            WriteCoverage(source, true);
            FocusBlit(source, destination, 16);
        }
        else if (blurMode == 1 && scatterMaterial)
        {
            if (fullResolution)
                ScatterFull(source, destination, ref low);
            else
                ScatterHalf(source, destination, ref low, ref low2);
        }
        else
            DiscBlur(source, destination, ref low, ref low2);
        if (low)
            device.ReleaseTemporary(low);
        if (low2)
            device.ReleaseTemporary(low2);
    }

    RenderTexture Half(RenderTexture source)
    {
        return Sized(source.width >> 1, source.height >> 1, source);
    }

    void SendScatterInputs(RenderTexture highlights, RenderTexture near)
    {
        IFilterDevice device = Device;
        device.SetTexture(scatterMaterial, HighlightsInput, highlights);
        device.SetFloat(scatterMaterial, SpawnRateInput, spawnRate);
        device.SetVector(scatterMaterial, SpriteParametersInput,
                         new Vector4(spriteScale, spriteIntensity, Mathf.Clamp(spriteThreshold, 0.005f, 4f), blurWidth));
        device.SetTexture(scatterMaterial, NearFieldInput, near);
    }

    void Spawn(RenderTexture from, RenderTexture to)
    {
        Device.SetRandomWriteTarget(1, pointBuffer);
        Device.Blit(from, to, scatterMaterial, 0);
        Device.ClearRandomWriteTargets();
    }

    void DrawPoints(RenderTexture target, float width, float height, int pass)
    {
        IFilterDevice device = Device;
        device.SetRenderTarget(target);
        device.CopyCount(pointBuffer, argumentBuffer, 0);
        device.SetBuffer(scatterMaterial, PointBufferInput, pointBuffer);
        device.SetTexture(scatterMaterial, FilterQuadDrawing.MainTextureInput, spriteTexture);
        device.SetVector(scatterMaterial, ScreenParametersInput, new Vector4(1f / (1.0f * width), 1f / (1.0f * height), blurWidth, 0f));
        device.SetPass(scatterMaterial, pass);
        device.DrawProceduralIndirect(MeshTopology.Points, argumentBuffer, 0);
    }

    // Blurs the small highlight copy both ways with pass 19.
    void BlurHighlights(RenderTexture s1, RenderTexture s2)
    {
        Offsets(new Vector4(0f, 1.5f, 0f, 1.5f));
        FocusBlit(s1, s2, 19);
        Offsets(new Vector4(1.5f, 0f, 0f, 1.5f));
        FocusBlit(s2, s1, 19);
    }

    void NearBlur(RenderTexture a, RenderTexture b, RenderTexture into)
    {
        float d = blurWidth * nearOverlap;
        Offsets(new Vector4(0f, d, 0f, d));
        FocusBlit(a, b, 2);
        Offsets(new Vector4(d, 0f, 0f, d));
        FocusBlit(b, a, 2);
        FocusBlit(a, into, 3);
    }

    void ScatterFull(RenderTexture source, RenderTexture destination, ref RenderTexture low)
    {
        IFilterDevice device = Device;
        if (blurWidth < 0.1f)
            blurWidth = 0.1f;
        int width = source.width, height = source.height;
        low = Sized(width, height, source);
        RenderTexture dest2 = Sized(width, height, source);
        WriteCoverage(source, false);
        RenderTexture s1 = Half(source);
        RenderTexture s2 = Half(source);
        FocusBlit(source, s1, 15);
        BlurHighlights(s1, s2);
        if (includeNear)
            FocusBlit(source, s2, 4);
        SendScatterInputs(s1, includeNear ? s2 : null);
        Spawn(source, low);
        if (includeNear)
            NearBlur(s2, s1, low);
        FocusBlit(low, dest2, 20);
        Offsets(new Vector4(blurWidth, 0f, 0f, blurWidth));
        FocusBlit(low, source, 5);
        Offsets(new Vector4(0f, blurWidth, 0f, blurWidth));
        FocusBlit(source, dest2, 21);
        DrawPoints(dest2, width, height, 2);
        device.Copy(dest2, destination);
        device.ReleaseTemporary(dest2);
        device.ReleaseTemporary(s1);
        device.ReleaseTemporary(s2);
    }

    void ScatterHalf(RenderTexture source, RenderTexture destination, ref RenderTexture low, ref RenderTexture low2)
    {
        IFilterDevice device = Device;
        low = Half(source);
        low2 = Half(source);
        WriteCoverage(source, false);
        device.SetFilterMode(source, FilterMode.Bilinear);
        FocusBlit(source, low, 6);
        RenderTexture s1 = Sized(low.width >> 1, low.height >> 1, low);
        RenderTexture s2 = Sized(low.width >> 1, low.height >> 1, low);
        FocusBlit(low, s1, 15);
        BlurHighlights(s1, s2);
        RenderTexture near = null;
        if (includeNear)
        {
            near = Half(source);
            FocusBlit(source, near, 4);
        }
        SendScatterInputs(s1, near);
        Spawn(low, low2);
        device.ReleaseTemporary(s1);
        device.ReleaseTemporary(s2);
        if (includeNear)
            NearBlur(near, low, low2);
        Offsets(new Vector4(blurWidth, 0f, 0f, blurWidth));
        FocusBlit(low2, low, 5);
        Offsets(new Vector4(0f, blurWidth, 0f, blurWidth));
        FocusBlit(low, low2, 5);
        DrawPoints(low2, low2.width, low2.height, 1);
        device.SetTexture(focusMaterial, LowBlurInput, low2);
        device.SetTexture(focusMaterial, NearCoverageInput, near);
        Offsets(new Vector4(1f, 1f, 1f, 1f) * ((1.0f * source.width) / (1.0f * low2.width) * blurWidth));
        FocusBlit(source, destination, 9);
        if (near)
            device.ReleaseTemporary(near);
    }

    void DiscBlur(RenderTexture source, RenderTexture destination, ref RenderTexture low, ref RenderTexture low2)
    {
        IFilterDevice device = Device;
        device.SetFilterMode(source, FilterMode.Bilinear);
        if (fullResolution)
            blurWidth *= 2f;
        WriteCoverage(source, true);
        low = Half(source);
        low2 = Half(source);
        int blurPass = sampleMode == 2 || sampleMode == 1 ? 17 : 11;
        if (fullResolution)
        {
            Offsets(new Vector4(0f, blurWidth, 0.025f, blurWidth));
            FocusBlit(source, destination, blurPass);
            return;
        }
        Offsets(new Vector4(0f, blurWidth, 0.1f, blurWidth));
        FocusBlit(source, low, 6);
        FocusBlit(low, low2, blurPass);
        device.SetTexture(focusMaterial, LowBlurInput, low2);
        device.SetTexture(focusMaterial, NearCoverageInput, null);
        Offsets(new Vector4(1f, 1f, 1f, 1f) * ((1.0f * source.width) / (1.0f * low2.width)) * blurWidth);
        FocusBlit(source, destination, sampleMode == 2 ? 18 : 12);
    }
}
