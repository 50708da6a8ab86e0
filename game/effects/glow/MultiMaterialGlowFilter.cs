using OrvexEngine;

// The glow and flares of GlowFlareFilter spread over seven materials, with
// three quarter-size buffers kept for the whole frame.
public class MultiMaterialGlowFilter : CameraFilterBase
{
    public const string WeightInput = "_MaskWeight";
    public const string AmountInput = "_Amount";
    const float Unit = 1f / 512f;

    public Texture flareMaskTexture;
    public Shader flareShader;
    public Material flareMaterial;
    public Shader maskShader;
    public Material maskMaterial;
    public Shader spreadShader;
    public Material spreadMaterial;
    public Shader addShader;
    public Material addMaterial;
    public Shader blendShader;
    public Material blendMaterial;
    public Shader streakShader;
    public Material streakMaterial;
    public Shader brightShader;
    public Material brightMaterial;
    public int blendMode = 1;
    public int hdrMode = 0;
    public bool hdrActive = false;
    public float blurSpread = 1.5f;
    public float brightMaskWeight = 0.5f;
    public float glowIntensity = 1.0f;
    public float glowThreshold = 0.5f;
    public int glowBlurIterations = 2;
    public bool flaresEnabled = false;
    public int streakBlurIterations = 2;
    public int flareMode = 1;
    public float streakWidth = 3.5f;
    public float flareIntensity = 1.0f;
    public float flareThreshold = 0.3f;
    public Color flareTint1 = new Color(0.4f, 0.4f, 0.8f, 0.75f);
    public Color flareTint2 = new Color(0.4f, 0.8f, 0.8f, 0.75f);
    public Color flareTint3 = new Color(0.8f, 0.4f, 0.8f, 0.75f);
    public Color flareTint4 = new Color(0.8f, 0.4f, 0.0f, 0.75f);

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        blendMaterial = PrepareMaterialOrDisable(blendShader, blendMaterial);
        flareMaterial = PrepareMaterialOrDisable(flareShader, flareMaterial);
        maskMaterial = PrepareMaterialOrDisable(maskShader, maskMaterial);
        spreadMaterial = PrepareMaterialOrDisable(spreadShader, spreadMaterial);
        addMaterial = PrepareMaterialOrDisable(addShader, addMaterial);
        streakMaterial = PrepareMaterialOrDisable(streakShader, streakMaterial);
        brightMaterial = PrepareMaterialOrDisable(brightShader, brightMaterial);
        return FinishValidation();
    }

    void BrightPass(float threshold, float weight, RenderTexture from, RenderTexture to)
    {
        Device.SetVector(brightMaterial, GlowFlareFilter.ThresholdInput,
                         hdrActive ? new Vector4(threshold, 1f, 0f, 0f) : new Vector4(threshold, 1f / (1f - threshold), 0f, 0f));
        Device.SetFloat(brightMaterial, WeightInput, weight);
        Device.Blit(from, to, brightMaterial, -1);
    }

    void MaskFlares(float amount, RenderTexture from, RenderTexture to)
    {
        if (flareMaskTexture)
        {
            Device.SetTexture(blendMaterial, GlowFlareFilter.ColorBufferInput, flareMaskTexture);
            Device.Blit(from, to, blendMaterial, 3);
            return;
        }
        Device.SetFloat(maskMaterial, AmountInput, amount);
        Device.Blit(from, to, maskMaterial, -1);
    }

    void TintFlares(RenderTexture from, RenderTexture to)
    {
        GlowFlareFilter.SendFlareTints(Device, flareMaterial, flareIntensity,
                                       new[] { flareTint1, flareTint2, flareTint3, flareTint4 });
        Device.Blit(from, to, flareMaterial, -1);
    }

    void AddFlares(float intensity, RenderTexture from, RenderTexture to)
    {
        Device.SetFloat(addMaterial, GlowFlareFilter.IntensityInput, intensity);
        Device.Blit(from, to, addMaterial, -1);
    }

    // One blit, then the discard hint on what it read.
    void Step(RenderTexture from, RenderTexture to, Material material, int pass)
    {
        Device.Blit(from, to, material, pass);
        Device.DiscardContents(from);
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        hdrActive = GlowFlareFilter.DecideHdr(this, hdrMode, source);
        int finalPass = hdrActive ? 1 : blendMode;
        RenderTextureFormat format = hdrActive ? RenderTextureFormat.ARGBHalf : RenderTextureFormat.Default;
        int width = source.width, height = source.height;
        float aspect = (float)width / height;

        RenderTexture half = device.GetTemporary(width / 2, height / 2, 0, format);
        RenderTexture q1 = device.GetTemporary(width / 4, height / 4, 0, format);
        RenderTexture q2 = device.GetTemporary(width / 4, height / 4, 0, format);
        RenderTexture q3 = device.GetTemporary(width / 4, height / 4, 0, format);
        device.Blit(source, half, blendMaterial, 2);
        device.Blit(half, q1, blendMaterial, 2);
        device.ReleaseTemporary(half);

        BrightPass(glowThreshold, brightMaskWeight, q1, q2);
        device.DiscardContents(q1);

        if (glowBlurIterations < 1)
            glowBlurIterations = 1;
        for (int i = 0; i < glowBlurIterations; ++i)
        {
            float spread = (1f + 0.5f * i) * blurSpread;
            device.SetVector(spreadMaterial, GlowFlareFilter.OffsetsInput, new Vector4(0f, spread * Unit, 0f, 0f));
            Step(i == 0 ? q2 : q1, q3, spreadMaterial, -1);
            device.SetVector(spreadMaterial, GlowFlareFilter.OffsetsInput, new Vector4(spread / aspect * Unit, 0f, 0f, 0f));
            Step(q3, q1, spreadMaterial, -1);
        }

        if (flaresEnabled)
            DrawFlares(q1, q2, q3, aspect);

        device.SetFloat(blendMaterial, GlowFlareFilter.IntensityInput, glowIntensity);
        device.SetTexture(blendMaterial, GlowFlareFilter.ColorBufferInput, source);
        device.Blit(q1, destination, blendMaterial, finalPass);
        device.ReleaseTemporary(q1);
        device.ReleaseTemporary(q2);
        device.ReleaseTemporary(q3);
    }

    void DrawFlares(RenderTexture q1, RenderTexture q2, RenderTexture q3, float aspect)
    {
        IFilterDevice device = Device;
        if (flareMode == 0)
        {
            BrightPass(flareThreshold, 0f, q1, q3);
            device.DiscardContents(q1);
            MaskFlares(0.975f, q3, q2);
            device.DiscardContents(q3);
            TintFlaresStep(q2, q1);
            return;
        }
        // The streaks read the glow's bright parts; the last glow round marked
        // q3 discardable, so it is filled again from the glow first.
        device.Copy(q1, q3);
        device.SetVector(streakMaterial, GlowFlareFilter.ThresholdInput,
                         new Vector4(flareThreshold, 1f / (1f - flareThreshold), 0f, 0f));
        device.SetVector(streakMaterial, GlowFlareFilter.TintInput,
                         GlowFlareFilter.Vec(flareTint1) * flareTint1.a * flareIntensity);
        Step(q3, q2, streakMaterial, 2);
        Step(q2, q3, streakMaterial, 3);
        device.SetVector(streakMaterial, GlowFlareFilter.OffsetsInput, new Vector4(streakWidth / aspect * Unit, 0f, 0f, 0f));
        device.SetFloat(streakMaterial, GlowFlareFilter.StretchInput, streakWidth);
        Step(q3, q2, streakMaterial, 1);
        device.SetFloat(streakMaterial, GlowFlareFilter.StretchInput, streakWidth * 2f);
        Step(q2, q3, streakMaterial, 1);
        device.SetFloat(streakMaterial, GlowFlareFilter.StretchInput, streakWidth * 4f);
        Step(q3, q2, streakMaterial, 1);
        for (int i = 0; i < streakBlurIterations; ++i)
        {
            Vector4 offsets = new Vector4(streakWidth * 2f / aspect * Unit, 0f, 0f, 0f);
            device.SetVector(spreadMaterial, GlowFlareFilter.OffsetsInput, offsets);
            Step(q2, q3, spreadMaterial, -1);
            device.SetVector(spreadMaterial, GlowFlareFilter.OffsetsInput, offsets);
            Step(q3, q2, spreadMaterial, -1);
        }
        if (flareMode == 1)
        {
            AddFlares(1f, q2, q1);
            device.DiscardContents(q2);
            return;
        }
        MaskFlares(1f, q2, q3);
        device.DiscardContents(q2);
        TintFlaresStep(q3, q2);
        AddFlares(1f, q2, q1);
        device.DiscardContents(q2);
    }

    void TintFlaresStep(RenderTexture from, RenderTexture to)
    {
        TintFlares(from, to);
        Device.DiscardContents(from);
    }
}
