using OrvexEngine;

// Remaps each colour channel through a curve. The curves are sampled into
// small ramp textures that the shader looks up; they are rebuilt only when
// asked (RefreshRamps, or a new Start), not every frame. A second set of
// curves weighted by depth and a key-colour replacement pass are optional.
public class CurveGradingFilter : CameraFilterBase
{
    public const int RampWidth = 256;
    public const string RampInput = "_RgbTex";
    public const string DepthWeightRampInput = "_ZCurve";
    public const string DepthRampInput = "_RgbDepthTex";
    public const string SaturationInput = "_Saturation";
    public const string KeyColorInput = "_SelectiveFromColor";
    public const string TargetColorInput = "_SelectiveToColor";
    // Single-precision 1/255: 256 steps from 0 to 1.
    const float RampStep = 0.003921569f;

    public AnimationCurve curveRed;
    public AnimationCurve curveGreen;
    public AnimationCurve curveBlue;
    public AnimationCurve curveDepthWeight;
    public AnimationCurve curveDepthRed;
    public AnimationCurve curveDepthGreen;
    public AnimationCurve curveDepthBlue;
    public Material plainGradeMaterial;
    public Material depthGradeMaterial;
    public Material keyColorMaterial;
    public Texture2D channelRamps;
    public Texture2D depthChannelRamps;
    public Texture2D depthWeightRamp;
    public Shader depthGradeShader;
    public Shader plainGradeShader;
    public Shader keyColorShader;
    public bool gradeWithDepth = false;
    public float colorSaturation = 1f;
    public bool keyColorOn = false;
    public Color keyColorFrom = Color.white;
    public Color keyColorTo = Color.white;
    public int gradeMode = 0;
    public bool rampsDirty = true;

    public override void Start()
    {
        base.Start();
        rampsDirty = true;
    }

    public override bool ValidateResources()
    {
        TestPlatformSupport(gradeMode == 1);
        plainGradeMaterial = PrepareMaterialOrDisable(plainGradeShader, plainGradeMaterial);
        depthGradeMaterial = PrepareMaterialOrDisable(depthGradeShader, depthGradeMaterial);
        keyColorMaterial = PrepareMaterialOrDisable(keyColorShader, keyColorMaterial);
        if (!channelRamps)
            channelRamps = new Texture2D(RampWidth, 4, TextureFormat.ARGB32, false, true);
        if (!depthChannelRamps)
            depthChannelRamps = new Texture2D(RampWidth, 4, TextureFormat.ARGB32, false, true);
        if (!depthWeightRamp)
            depthWeightRamp = new Texture2D(RampWidth, 1, TextureFormat.ARGB32, false, true);
        foreach (Texture2D ramp in new Texture2D[] { channelRamps, depthChannelRamps, depthWeightRamp })
        {
            Device.SetHideFlags(ramp, CreatedObjectFlags);
            Device.SetWrapMode(ramp, TextureWrapMode.Clamp);
        }
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        if (rampsDirty)
        {
            RebuildRamps();
            rampsDirty = false;
        }
        if (gradeWithDepth)
            AddDepthTextureMode(DepthTextureMode.Depth);
        RenderTexture target = keyColorOn ? Temporary(source.width, source.height) : destination;
        if (!gradeWithDepth)
        {
            device.SetTexture(plainGradeMaterial, RampInput, channelRamps);
            device.SetFloat(plainGradeMaterial, SaturationInput, colorSaturation);
            device.Blit(source, target, plainGradeMaterial, -1);
        }
        else
        {
            device.SetTexture(depthGradeMaterial, RampInput, channelRamps);
            device.SetTexture(depthGradeMaterial, DepthWeightRampInput, depthWeightRamp);
            device.SetTexture(depthGradeMaterial, DepthRampInput, depthChannelRamps);
            device.SetFloat(depthGradeMaterial, SaturationInput, colorSaturation);
            device.Blit(source, target, depthGradeMaterial, -1);
        }
        if (keyColorOn)
        {
            device.SetColor(keyColorMaterial, KeyColorInput, keyColorFrom);
            device.SetColor(keyColorMaterial, TargetColorInput, keyColorTo);
            device.Blit(target, destination, keyColorMaterial, -1);
            device.ReleaseTemporary(target);
        }
    }

    public virtual void RefreshRamps()
    {
        RebuildRamps();
    }

    public virtual void RebuildRamps()
    {
        ValidateResources();
        // Ramps need every curve; with one missing they stay as they are.
        if (curveRed == null || curveGreen == null || curveBlue == null)
            return;
        if (curveDepthWeight == null || curveDepthRed == null || curveDepthGreen == null || curveDepthBlue == null)
            return;
        for (float t = 0f; t <= 1f; t += RampStep)
        {
            int x = (int)Mathf.Floor(t * 255f);
            channelRamps.SetPixel(x, 0, Grey(curveRed.Evaluate(t)));
            channelRamps.SetPixel(x, 1, Grey(curveGreen.Evaluate(t)));
            channelRamps.SetPixel(x, 2, Grey(curveBlue.Evaluate(t)));
            depthWeightRamp.SetPixel(x, 0, Grey(curveDepthWeight.Evaluate(t)));
            depthChannelRamps.SetPixel(x, 0, Grey(curveDepthRed.Evaluate(t)));
            depthChannelRamps.SetPixel(x, 1, Grey(curveDepthGreen.Evaluate(t)));
            depthChannelRamps.SetPixel(x, 2, Grey(curveDepthBlue.Evaluate(t)));
        }
        channelRamps.Apply();
        depthChannelRamps.Apply();
        depthWeightRamp.Apply();
    }

    public virtual void KeepSettings()
    {
    }

    static Color Grey(float value)
    {
        float v = Mathf.Clamp01(value);
        return new Color(v, v, v, 1f);
    }
}
