using OrvexEngine;

// Maps a high-range image into displayable range: a fixed exposure, a
// response curve baked into a 256 x 1 lookup, or an adaptive measurement
// (a square probe halved to 1 x 1, blended over time into a kept texture).
public class LuminanceMapFilter : CameraFilterBase
{
    public const string RangeScaleInput = "_RangeScale";
    public const string CurveInput = "_Curve";
    public const string ExposureInput = "_ExposureAdjustment";
    public const string AdaptRateInput = "_AdaptionSpeed";
    public const string GreyWhiteInput = "_HdrParams";
    public const string AdaptedInput = "_SmallTex";
    public const int LuminanceFormat = 13;

    public AnimationCurve responseCurve;
    public Texture2D curveLookup;
    public Shader mapShader;
    public Material mapMaterial;
    public RenderTexture adaptedLuminance;
    public int mapMode = 3;
    public int probeSize = 256;
    public float exposure = 1.5f;
    public float targetGrey = 0.4f;
    public float whiteLevel = 2.0f;
    public float adaptationRate = 1.5f;
    public int luminanceFormat = 2;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false, true);
        mapMaterial = PrepareMaterialOrDisable(mapShader, mapMaterial);
        if (!curveLookup && mapMode == 1)
        {
            curveLookup = new Texture2D(256, 1, TextureFormat.ARGB32, false, true);
            Device.SetFilterMode(curveLookup, FilterMode.Bilinear);
            Device.SetWrapMode(curveLookup, TextureWrapMode.Clamp);
            Device.SetHideFlags(curveLookup, HideFlags.DontSave);
        }
        return FinishValidation();
    }

    // Bakes the response into the lookup; the answer is 1 / the curve's time range.
    public virtual float BakeCurve()
    {
        float range = 1.0f;
        // Without a curve object there is nothing to read: a fresh one gets the two default keys.
        if (responseCurve == null || responseCurve.keys.Length == 0)
            responseCurve = new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f), new Keyframe(2f, 1f, 0f, 0f));
        Keyframe[] keys = responseCurve.keys;
        if (keys.Length > 0)
            range = keys[keys.Length - 1].time;
        for (float i = 0.0f; i <= 1.0f; i += 0.003921569f)
        {
            float c = responseCurve.Evaluate(i * range);
            curveLookup.SetPixel((int)Mathf.Floor(i * 255f), 0, new Color(c, c, c, 1f));
        }
        curveLookup.Apply();
        return 1.0f / range;
    }

    public virtual bool CreateAdaptedLuminance()
    {
        if (adaptedLuminance)
            return false;
        luminanceFormat = Device.SupportsRenderTextureFormat(LuminanceFormat) ? LuminanceFormat : HdrFormat;
        adaptedLuminance = new RenderTexture(1, 1, 0, (RenderTextureFormat)luminanceFormat);
        Device.SetHideFlags(adaptedLuminance, HideFlags.DontSave);
        return true;
    }

    public virtual void OnDisable()
    {
        FilterObjects.Destroy(adaptedLuminance);
        adaptedLuminance = null;
        FilterObjects.Destroy(mapMaterial);
        mapMaterial = null;
        FilterObjects.Destroy(curveLookup);
        curveLookup = null;
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Material material = mapMaterial;
        if (exposure < 0.001f)
            exposure = 0.001f;
        switch (mapMode)
        {
            case 0:
            case 2:
            case 3:
            case 4:
                device.SetFloat(material, ExposureInput, mapMode == 4 ? 0.5f * exposure : exposure);
                device.Blit(source, destination, material, mapMode == 0 ? 6 : mapMode == 2 ? 5 : mapMode == 3 ? 8 : 7);
                return;
            case 1:
                device.SetFloat(material, RangeScaleInput, BakeCurve());
                device.SetTexture(material, CurveInput, curveLookup);
                device.Blit(source, destination, material, 4);
                return;
        }
        // A probe smaller than 2 has no level to measure: the frame passes unchanged.
        if (probeSize < 2)
        {
            Debug.LogError("The luminance probe must be at least 2 pixels wide; the frame is left unchanged");
            device.Copy(source, destination);
            return;
        }
        bool fresh = CreateAdaptedLuminance();
        RenderTextureFormat format = (RenderTextureFormat)luminanceFormat;
        RenderTexture probe = device.GetTemporary(probeSize, probeSize, 0, format);
        device.Copy(source, probe);
        int levels = (int)Mathf.Log(probe.width, 2);
        var chain = new RenderTexture[levels];
        for (int k = 0; k < levels; ++k)
        {
            int side = probe.width / (1 << (k + 1));
            chain[k] = device.GetTemporary(side, side, 0, format);
        }
        RenderTexture luminance = chain[levels - 1];
        device.Blit(probe, chain[0], material, 1);
        if (mapMode == 5 || mapMode == 6)
        {
            for (int k = 0; k < levels - 1; ++k)
            {
                if (mapMode == 6)
                    device.Blit(chain[k], chain[k + 1], material, 9);
                else
                    device.Copy(chain[k], chain[k + 1]);
                luminance = chain[k + 1];
            }
        }
        if (adaptationRate < 0.001f)
            adaptationRate = 0.001f;
        device.SetFloat(material, AdaptRateInput, adaptationRate);
        device.MarkRestoreExpected(adaptedLuminance);
        device.Blit(luminance, adaptedLuminance, material, fresh ? 3 : 2);
        if (targetGrey < 0.001f)
            targetGrey = 0.001f;
        device.SetVector(material, GreyWhiteInput, new Vector4(targetGrey, targetGrey, targetGrey, whiteLevel * whiteLevel));
        device.SetTexture(material, AdaptedInput, adaptedLuminance);
        if (mapMode == 5)
            device.Blit(source, destination, material, 0);
        else if (mapMode == 6)
            device.Blit(source, destination, material, 10);
        else
        {
            Debug.LogError("Unknown luminance mapping mode " + mapMode + "; the frame is left unchanged");
            device.Copy(source, destination);
        }
        foreach (RenderTexture level in chain)
            device.ReleaseTemporary(level);
        device.ReleaseTemporary(probe);
    }
}
