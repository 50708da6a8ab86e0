using OrvexEngine;

// A glow around the bright parts of the image and, optionally, lens flares
// (mirrored ghosts tinted with four colours, or long streaks), worked out on
// quarter-size copies and laid over the image in one final pass.
public class GlowFlareFilter : CameraFilterBase
{
    public const string ThresholdInput = "_Threshhold";
    public const string OffsetsInput = "_Offsets";
    public const string ColorBufferInput = "_ColorBuffer";
    public const string IntensityInput = "_Intensity";
    public const string TintInput = "_TintColor";
    public const string StretchInput = "_StretchWidth";
    public const string SaturationInput = "_Saturation";
    public static readonly string[] FlareColorInputs = { "colorA", "colorB", "colorC", "colorD" };
    // The smallest positive normal float: anything above it counts as on.
    public const float Epsilon = 1.1754944e-38f;
    const float Unit = 1f / 512f;

    public Texture flareMaskTexture;
    public Shader flareShader;
    public Material flareMaterial;
    public Shader blendShader;
    public Material blendMaterial;
    public Shader streakShader;
    public Material streakMaterial;
    public Shader brightShader;
    public Material brightMaterial;
    public int blendMode = 1;
    public int hdrMode = 0;
    public bool hdrActive = false;
    public float blurSpread = 2.5f;
    public int detailLevel = 1;
    public float glowIntensity = 0.5f;
    public float glowThreshold = 0.5f;
    public Color thresholdTint = Color.white;
    public int glowBlurIterations = 2;
    public int streakBlurIterations = 2;
    public float streakAngle = 0f;
    public int flareMode = 1;
    public float streakWidth = 2.5f;
    public float flareIntensity = 0f;
    public float flareThreshold = 0.3f;
    public float flareSaturation = 0.75f;
    public Color flareTint1 = new Color(0.4f, 0.4f, 0.8f, 0.75f);
    public Color flareTint2 = new Color(0.4f, 0.8f, 0.8f, 0.75f);
    public Color flareTint3 = new Color(0.8f, 0.4f, 0.8f, 0.75f);
    public Color flareTint4 = new Color(0.8f, 0.4f, 0.0f, 0.75f);

    int m_FinalPass;
    RenderTextureFormat m_Format;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        blendMaterial = PrepareMaterialOrDisable(blendShader, blendMaterial);
        flareMaterial = PrepareMaterialOrDisable(flareShader, flareMaterial);
        streakMaterial = PrepareMaterialOrDisable(streakShader, streakMaterial);
        brightMaterial = PrepareMaterialOrDisable(brightShader, brightMaterial);
        return FinishValidation();
    }

    // HDR on when asked (or automatic with an HDR image on an HDR camera) and the device has HDR targets.
    internal static bool DecideHdr(CameraFilterBase filter, int hdrMode, RenderTexture source)
    {
        bool active;
        if (hdrMode == 0)
        {
            Camera cameraHere = filter.GetComponent<Camera>();
            active = source != null && source.format == RenderTextureFormat.ARGBHalf && cameraHere != null && cameraHere.hdr;
        }
        else
            active = hdrMode == 1;
        return active && filter.hdrTargetsAvailable;
    }

    internal static void SendFlareTints(IFilterDevice device, Material material, float intensity, Color[] tints)
    {
        for (int i = 0; i < tints.Length; ++i)
            device.SetVector(material, FlareColorInputs[i], Vec(tints[i]) * intensity);
    }

    internal static Vector4 Vec(Color c)
    {
        return new Vector4(c.r, c.g, c.b, c.a);
    }

    RenderTexture Quarter(RenderTexture source)
    {
        return Device.GetTemporary(source.width / 4, source.height / 4, 0, m_Format);
    }

    void ClearTarget(RenderTexture target)
    {
        Device.SetRenderTarget(target);
        Device.Clear(false, true, Color.black);
    }

    void BrightPass(float threshold, RenderTexture from, RenderTexture to)
    {
        Device.SetVector(brightMaterial, ThresholdInput, new Vector4(threshold, threshold, threshold, threshold));
        Device.Blit(from, to, brightMaterial, 0);
    }

    void BrightPass(Color threshold, RenderTexture from, RenderTexture to)
    {
        Device.SetVector(brightMaterial, ThresholdInput, Vec(threshold));
        Device.Blit(from, to, brightMaterial, 1);
    }

    void MaskFlares(RenderTexture from, RenderTexture to)
    {
        IFilterDevice device = Device;
        if (flareMaskTexture)
        {
            device.SetTexture(blendMaterial, ColorBufferInput, flareMaskTexture);
            device.MarkRestoreExpected(to);
            if (from == to)
                device.Blit(null, to, blendMaterial, 7);
            else
                device.Blit(from, to, blendMaterial, 3);
            return;
        }
        if (from == to)
            return;
        ClearTarget(to);
        device.Copy(from, to);
    }

    void TintFlares(RenderTexture from, RenderTexture to)
    {
        SendFlareTints(Device, flareMaterial, flareIntensity, new[] { flareTint1, flareTint2, flareTint3, flareTint4 });
        Device.MarkRestoreExpected(to);
        Device.Blit(from, to, flareMaterial, -1);
    }

    void AddFlares(float intensity, RenderTexture from, RenderTexture to)
    {
        Device.SetFloat(blendMaterial, IntensityInput, intensity);
        Device.MarkRestoreExpected(to);
        Device.Blit(from, to, blendMaterial, 9);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        hdrActive = DecideHdr(this, hdrMode, source);
        m_FinalPass = hdrActive ? 1 : blendMode;
        m_Format = hdrActive ? RenderTextureFormat.ARGBHalf : RenderTextureFormat.Default;
        float aspect = (float)source.width / source.height;
        bool detailed = detailLevel > 0;

        RenderTexture quarter = Quarter(source);
        RenderTexture half = device.GetTemporary(source.width / 2, source.height / 2, 0, m_Format);
        if (detailed)
        {
            device.Blit(source, half, blendMaterial, 2);
            RenderTexture quarter2 = Quarter(source);
            device.Blit(half, quarter2, blendMaterial, 2);
            device.Blit(quarter2, quarter, blendMaterial, 6);
            device.ReleaseTemporary(quarter2);
        }
        else
        {
            device.Copy(source, half);
            device.Blit(half, quarter, blendMaterial, 6);
        }
        device.ReleaseTemporary(half);

        RenderTexture bright = Quarter(source);
        BrightPass(glowThreshold * thresholdTint, quarter, bright);

        glowBlurIterations = Mathf.Clamp(glowBlurIterations, 1, 10);
        for (int i = 0; i < glowBlurIterations; ++i)
        {
            float spread = (1f + 0.25f * i) * blurSpread;
            RenderTexture next = Quarter(source);
            device.SetVector(streakMaterial, OffsetsInput, new Vector4(0f, spread * Unit, 0f, 0f));
            device.Blit(bright, next, streakMaterial, 4);
            device.ReleaseTemporary(bright);
            bright = next;
            next = Quarter(source);
            device.SetVector(streakMaterial, OffsetsInput, new Vector4(spread / aspect * Unit, 0f, 0f, 0f));
            device.Blit(bright, next, streakMaterial, 4);
            device.ReleaseTemporary(bright);
            bright = next;
            if (!detailed)
                continue;
            if (i == 0)
            {
                ClearTarget(quarter);
                device.Copy(bright, quarter);
            }
            else
            {
                device.MarkRestoreExpected(quarter);
                device.Blit(bright, quarter, blendMaterial, 10);
            }
        }
        if (detailed)
        {
            ClearTarget(bright);
            device.Blit(quarter, bright, blendMaterial, 6);
        }

        if (flareIntensity > Epsilon)
            DrawFlares(source, quarter, bright, aspect, detailed);

        device.SetFloat(blendMaterial, IntensityInput, glowIntensity);
        device.SetTexture(blendMaterial, ColorBufferInput, source);
        if (detailed)
        {
            RenderTexture upsample = device.GetTemporary(source.width / 2, source.height / 2, 0, m_Format);
            device.Copy(bright, upsample);
            device.Blit(upsample, destination, blendMaterial, m_FinalPass);
            device.ReleaseTemporary(upsample);
        }
        else
            device.Blit(bright, destination, blendMaterial, m_FinalPass);
        device.ReleaseTemporary(quarter);
        device.ReleaseTemporary(bright);
    }

    void DrawFlares(RenderTexture source, RenderTexture quarter, RenderTexture bright, float aspect, bool detailed)
    {
        IFilterDevice device = Device;
        RenderTexture flares = Quarter(source);
        if (flareMode == 0)
        {
            BrightPass(flareThreshold, bright, flares);
            if (detailed)
            {
                device.SetVector(streakMaterial, OffsetsInput, new Vector4(0f, 1.5f / quarter.height, 0f, 0f));
                ClearTarget(quarter);
                device.Blit(flares, quarter, streakMaterial, 4);
                device.SetVector(streakMaterial, OffsetsInput, new Vector4(1.5f / quarter.width, 0f, 0f, 0f));
                ClearTarget(flares);
                device.Blit(quarter, flares, streakMaterial, 4);
            }
            MaskFlares(flares, flares);
            TintFlares(flares, bright);
        }
        else
        {
            float dirX = Mathf.Cos(streakAngle);
            float dirY = Mathf.Sin(streakAngle);
            float w = streakWidth / aspect * Unit;
            // The streaks start from the glow's bright parts: the flare target is
            // fresh from the pool here, so it is filled from the glow first.
            device.Copy(bright, flares);
            device.SetVector(streakMaterial, OffsetsInput, new Vector4(dirX, dirY, 0f, 0f));
            device.SetVector(streakMaterial, ThresholdInput, new Vector4(flareThreshold, 1f, 0f, 0f));
            device.SetVector(streakMaterial, TintInput, Vec(flareTint1) * flareTint1.a * flareIntensity);
            device.SetFloat(streakMaterial, SaturationInput, flareSaturation);
            Discarded(quarter, flares, quarter, 2);
            Discarded(flares, quarter, flares, 3);
            device.SetVector(streakMaterial, OffsetsInput, new Vector4(dirX * w, dirY * w, 0f, 0f));
            device.SetFloat(streakMaterial, StretchInput, streakWidth);
            Discarded(quarter, flares, quarter, 1);
            device.SetFloat(streakMaterial, StretchInput, streakWidth * 2f);
            Discarded(flares, quarter, flares, 1);
            device.SetFloat(streakMaterial, StretchInput, streakWidth * 4f);
            Discarded(quarter, flares, quarter, 1);
            for (int i = 0; i < streakBlurIterations; ++i)
            {
                float w2 = streakWidth * 2f / aspect * Unit;
                device.SetVector(streakMaterial, OffsetsInput, new Vector4(w2 * dirX, w2 * dirY, 0f, 0f));
                Discarded(flares, quarter, flares, 4);
                device.SetVector(streakMaterial, OffsetsInput, new Vector4(w2 * dirX, w2 * dirY, 0f, 0f));
                Discarded(quarter, flares, quarter, 4);
            }
            if (flareMode == 1)
                AddFlares(1f, quarter, bright);
            else
            {
                MaskFlares(quarter, flares);
                TintFlares(flares, quarter);
                AddFlares(1f, quarter, bright);
            }
        }
        device.ReleaseTemporary(flares);
    }

    // Discard hint on the target, then one streak pass into it.
    void Discarded(RenderTexture discard, RenderTexture from, RenderTexture to, int pass)
    {
        Device.DiscardContents(discard);
        Device.Blit(from, to, streakMaterial, pass);
    }
}
