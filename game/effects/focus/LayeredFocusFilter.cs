using OrvexEngine;

// Depth of field in layers: the focus coverage goes into the image's alpha,
// a reduced copy of the far layer (and, when asked, of a near layer) is
// blurred and composited over the sharp image; bright spots of the reduced
// image can be redrawn as sprites through the point meshes.
public class LayeredFocusFilter : CameraFilterBase
{
    public const string NearExtrusionInput = "_ForegroundBlurExtrude";
    public const string FocusCurveInput = "_CurveParams";
    public const string TexelSizeInput = "_InvRenderTargetSize";
    public const string CutoffsInput = "_Threshhold";
    public const string DefocusInput = "_TapLowBackground";
    public const string HalfInput = "_TapMedium";
    public const string NearDefocusInput = "_TapLowForeground";
    public const string OffsetsInput = "offsets";
    public const string LowInput = "_TapLow";
    public const string NearSourceInput = "_TapHigh";
    public const string SpriteInfoInput = "_Source";
    public const string SpriteSizeInput = "_ArScale";
    public const string IntensityInput = "_Intensity";
    public const float Epsilon = 1.1754944e-38f;

    public static int downsamplePass = 6;
    public static float spriteBlurBoost = 2.0f;

    public Transform focusTarget;
    public Shader blurShader;
    public Material blurMaterial;
    public Shader focusShader;
    public Material focusMaterial;
    public Shader spriteShader;
    public Texture spriteTexture;
    public Material spriteMaterial;
    public RenderTexture nearLayerTarget;
    public RenderTexture halfTarget;
    public RenderTexture defocusTarget;
    public RenderTexture lowTarget;
    public RenderTexture spriteTarget;
    public RenderTexture spriteInfoTarget;
    public int layerMode = 1;
    public int resolutionMode = 4;
    public bool simpleFocus = true;
    public float focusDistance = 1.0f;
    public float focusFalloff = 0.5f;
    public float explicitFocusDistance = 0.0f;
    public float explicitNearCurve = 1.0f;
    public float explicitFarCurve = 1.0f;
    public float nearCurve = 2.0f;
    public float farCurve = 2.0f;
    public float focusDepth01 = 0.1f;
    public float focusWidth = 0.0f;
    public int layerBlurLevel = 2;
    public float layerBlurSpread = 1.75f;
    public float nearExtrusion = 1.15f;
    public bool showFocus = false;
    public int spriteLayers = 1;
    public float aspectRatio = 1.25f;
    public float texelUnit = 0.001953125f;
    public bool spritesEnabled = false;
    public bool spritesSupported = true;
    public float spriteScale = 2.4f;
    public float spriteIntensity = 0.15f;
    public float spriteContrastCutoff = 0.1f;
    public float spriteBrightnessCutoff = 0.55f;
    public int spriteDownsample = 1;

    public override bool ValidateResources()
    {
        TestPlatformSupport(true);
        PrepareAllMaterials();
        return FinishValidation();
    }

    public virtual void PrepareAllMaterials()
    {
        blurMaterial = PrepareMaterialOrDisable(blurShader, blurMaterial);
        focusMaterial = PrepareMaterialOrDisable(focusShader, focusMaterial);
        // Without a sprite shader there are no sprites to support.
        spritesSupported = spriteShader && Device.IsShaderSupported(spriteShader);
        if (spritesEnabled && spritesSupported && spriteShader)
            spriteMaterial = PrepareMaterialOrDisable(spriteShader, spriteMaterial);
    }

    public override void OnEnable()
    {
        AddDepthTextureMode(DepthTextureMode.Depth);
    }

    public virtual void OnDisable()
    {
        PointQuadMeshes.ReleaseMeshes();
    }

    public virtual float FocusDepth01(float distance)
    {
        return FocusDepthOf(GetComponent<Camera>(), distance);
    }

    // A distance along the camera's view as a fraction of its depth range.
    public static float FocusDepthOf(Camera own, float distance)
    {
        Vector3 point = own.transform.forward * (distance - own.nearClipPlane) + own.transform.position;
        return own.WorldToViewportPoint(point).z / (own.farClipPlane - own.nearClipPlane);
    }

    public virtual int BaseDivider()
    {
        return resolutionMode == 3 || resolutionMode == 4 ? 2 : 1;
    }

    public virtual int LowDivider(int divider)
    {
        return resolutionMode == 2 || resolutionMode == 4 ? divider * 2 : divider;
    }

    public virtual void AcquireTargets(bool withNear, RenderTexture source, int divider, int lowDivider)
    {
        IFilterDevice device = Device;
        int width = source.width, height = source.height;
        nearLayerTarget = withNear ? Temporary(width, height) : null;
        halfTarget = Temporary(width / divider, height / divider);
        defocusTarget = Temporary(width / divider, height / divider);
        lowTarget = Temporary(width / lowDivider, height / lowDivider);
        spriteTarget = null;
        spriteInfoTarget = null;
        if (spritesEnabled)
        {
            int spriteDivider = lowDivider * spriteDownsample;
            spriteTarget = device.GetTemporary(width / spriteDivider, height / spriteDivider, 0, RenderTextureFormat.ARGBHalf);
            spriteInfoTarget = device.GetTemporary(width / spriteDivider, height / spriteDivider, 0, RenderTextureFormat.ARGBHalf);
            device.SetFilterMode(spriteTarget, FilterMode.Bilinear);
            device.SetFilterMode(spriteInfoTarget, FilterMode.Bilinear);
            device.SetActive(spriteInfoTarget);
            device.Clear(false, true, new Color(0f, 0f, 0f, 0f));
        }
        device.SetFilterMode(source, FilterMode.Bilinear);
        device.SetFilterMode(defocusTarget, FilterMode.Bilinear);
        device.SetFilterMode(halfTarget, FilterMode.Bilinear);
        device.SetFilterMode(lowTarget, FilterMode.Bilinear);
        if (nearLayerTarget)
            device.SetFilterMode(nearLayerTarget, FilterMode.Bilinear);
    }

    public virtual void ReturnTargets()
    {
        foreach (RenderTexture target in new[] { nearLayerTarget, defocusTarget, halfTarget, lowTarget, spriteTarget, spriteInfoTarget })
            if (target)
                Device.ReleaseTemporary(target);
    }

    public virtual void Shrink(RenderTexture from, RenderTexture to)
    {
        Device.SetVector(focusMaterial, TexelSizeInput, new Vector4(1f / to.width, 1f / to.height, 0f, 0f));
        Device.Blit(from, to, focusMaterial, downsamplePass);
    }

    public virtual void BlurFourWays(RenderTexture from, RenderTexture to, int pass, float spread, RenderTexture scratch)
    {
        float u = spread * texelUnit;
        float v = spread / aspectRatio * texelUnit;
        Directional(from, scratch, pass, new Vector4(0f, u, 0f, 0f));
        Directional(scratch, to, pass, new Vector4(v, 0f, 0f, 0f));
        Directional(to, scratch, pass, new Vector4(v, u, 0f, 0f));
        Directional(scratch, to, pass, new Vector4(v, -u, 0f, 0f));
    }

    void Directional(RenderTexture from, RenderTexture to, int pass, Vector4 offsets)
    {
        Device.SetVector(blurMaterial, OffsetsInput, offsets);
        Device.Blit(from, to, blurMaterial, pass);
    }

    public virtual void BlurNearLayer(RenderTexture from, RenderTexture to, int level, int pass, float spread)
    {
        Device.SetTexture(blurMaterial, NearSourceInput, from);
        BlurLayer(from, to, level, pass, spread);
    }

    public virtual void BlurLayer(RenderTexture from, RenderTexture to, int level, int pass, float spread)
    {
        RenderTexture scratch = Temporary(to.width, to.height);
        float u = spread * texelUnit;
        float v = spread / aspectRatio * texelUnit;
        if (level > 1)
        {
            BlurFourWays(from, to, pass, spread, scratch);
            if (level > 2)
            {
                Directional(to, scratch, pass, new Vector4(0f, u, 0f, 0f));
                Directional(scratch, to, pass, new Vector4(v, 0f, 0f, 0f));
            }
        }
        else
        {
            Directional(from, scratch, pass, new Vector4(0f, u, 0f, 0f));
            Directional(scratch, to, pass, new Vector4(v, 0f, 0f, 0f));
        }
        Device.ReleaseTemporary(scratch);
    }

    public virtual void DrawSprites(RenderTexture info, RenderTexture canvas, RenderTexture target)
    {
        if (!spriteMaterial)
            return;
        IFilterDevice device = Device;
        Mesh[] meshes = PointQuadMeshes.MeshesFor(canvas.width, canvas.height);
        device.SetActive(canvas);
        device.Clear(false, true, new Color(0f, 0f, 0f, 0f));
        device.PushMatrix();
        device.LoadIdentity();
        device.SetFilterMode(info, FilterMode.Point);
        float a = (1.0f * info.width) / (1.0f * info.height);
        float s = 2.0f / (1.0f * info.width) + spriteScale * layerBlurSpread * spriteBlurBoost * texelUnit;
        device.SetTexture(spriteMaterial, SpriteInfoInput, info);
        device.SetTexture(spriteMaterial, FilterQuadDrawing.MainTextureInput, spriteTexture);
        device.SetVector(spriteMaterial, SpriteSizeInput, new Vector4(s, s * a, 0.5f, 0.5f * a));
        device.SetFloat(spriteMaterial, IntensityInput, spriteIntensity);
        device.SetPass(spriteMaterial, 0);
        foreach (Mesh mesh in meshes)
            if (mesh)
                device.DrawMeshNow(mesh, Matrix4x4.identity);
        device.PopMatrix();
        device.Blit(canvas, target, focusMaterial, 8);
        device.SetFilterMode(info, FilterMode.Bilinear);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Camera own = GetComponent<Camera>();
        float near = own.nearClipPlane, far = own.farClipPlane;
        if (focusFalloff < 0.1f)
            focusFalloff = 0.1f;
        spritesEnabled = spritesEnabled && spritesSupported;
        float boost = spritesEnabled ? spriteBlurBoost : 1.0f;
        bool withNear = layerMode > 1;
        float width01 = focusWidth / (far - near);
        float distance = simpleFocus ? focusDistance : explicitFocusDistance;
        focusDepth01 = focusTarget ? own.WorldToViewportPoint(focusTarget.position).z / far : FocusDepth01(distance);
        if (simpleFocus)
        {
            nearCurve = focusDepth01 * focusFalloff;
            farCurve = nearCurve;
        }
        else
        {
            nearCurve = explicitNearCurve;
            farCurve = explicitFarCurve;
        }
        withNear = withNear && focusDistance > near + Epsilon;
        aspectRatio = (1.0f * source.width) / (1.0f * source.height);
        texelUnit = 1f / 512f;

        device.SetFloat(focusMaterial, NearExtrusionInput, nearExtrusion);
        device.SetVector(focusMaterial, FocusCurveInput,
                         new Vector4(simpleFocus ? 1f / nearCurve : nearCurve, simpleFocus ? 1f / farCurve : farCurve,
                                     width01 * 0.5f, focusDepth01));
        device.SetVector(focusMaterial, TexelSizeInput, new Vector4(1f / (1.0f * source.width), 1f / (1.0f * source.height), 0f, 0f));
        int divider = BaseDivider();
        int lowDivider = LowDivider(divider);
        AcquireTargets(withNear, source, divider, lowDivider);

        device.Blit(source, source, focusMaterial, 3);
        Shrink(source, halfTarget);
        BlurLayer(halfTarget, halfTarget, 1, 4, layerBlurSpread);

        bool farSprites = spritesEnabled && (spriteLayers & 1) != 0;
        if (farSprites)
        {
            device.SetVector(focusMaterial, CutoffsInput, new Vector4(spriteContrastCutoff, spriteBrightnessCutoff, 0.95f, 0f));
            device.Blit(halfTarget, spriteInfoTarget, focusMaterial, 11);
            device.Copy(halfTarget, lowTarget);
            BlurLayer(lowTarget, lowTarget, layerBlurLevel, 0, layerBlurSpread * boost);
        }
        else
        {
            Shrink(halfTarget, lowTarget);
            BlurLayer(lowTarget, lowTarget, layerBlurLevel, 0, layerBlurSpread);
        }
        device.SetTexture(blurMaterial, LowInput, lowTarget);
        device.SetTexture(blurMaterial, HalfInput, halfTarget);
        device.Blit(null, defocusTarget, blurMaterial, 3);
        if (farSprites)
            DrawSprites(spriteInfoTarget, spriteTarget, defocusTarget);

        device.SetTexture(focusMaterial, DefocusInput, defocusTarget);
        device.SetTexture(focusMaterial, HalfInput, halfTarget);
        device.Blit(source, withNear ? nearLayerTarget : destination, focusMaterial, showFocus ? 2 : 0);

        if (withNear)
        {
            device.Blit(nearLayerTarget, source, focusMaterial, 5);
            Shrink(source, halfTarget);
            BlurNearLayer(halfTarget, halfTarget, 1, 2, layerBlurSpread);
            bool nearSprites = spritesEnabled && (spriteLayers & 2) != 0;
            if (nearSprites)
            {
                device.SetVector(focusMaterial, CutoffsInput, new Vector4(spriteContrastCutoff * 0.5f, spriteBrightnessCutoff, 0f, 0f));
                device.Blit(halfTarget, spriteInfoTarget, focusMaterial, 11);
                device.Copy(halfTarget, lowTarget);
                BlurNearLayer(lowTarget, lowTarget, layerBlurLevel, 1, layerBlurSpread * boost);
            }
            else
                BlurNearLayer(halfTarget, lowTarget, layerBlurLevel, 1, layerBlurSpread);
            device.Copy(lowTarget, defocusTarget);
            device.SetTexture(focusMaterial, NearDefocusInput, defocusTarget);
            device.Blit(source, destination, focusMaterial, showFocus ? 1 : 4);
            if (nearSprites)
                DrawSprites(spriteInfoTarget, spriteTarget, destination);
        }
        ReturnTargets();
    }
}
