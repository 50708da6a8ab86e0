using OrvexEngine;

// Darkens creases and corners found in the camera's depth: an occlusion pass
// (optionally at a reduced size, then brought back), separable blur rounds and
// a composite over the source.
public class DepthOcclusionFilter : CameraFilterBase
{
    public const int OcclusionPass = 0;
    public const int BlurPass = 1;
    public const int CompositePass = 2;
    public const int UpsamplePass = 4;
    public const string ProjectionInput = "_ProjectionParams2";
    public const string InverseProjectionInput = "_InverseProjection";
    public const string RandomInput = "_RandomTex";
    public const string RadiusInput = "_Radius";
    public const string RadiusSquaredInput = "_Radius2";
    public const string StrengthInput = "_Intensity";
    public const string BlurDistanceInput = "_BlurDistance";
    public const string DirectionInput = "_Axis";
    public const string OcclusionInput = "_OcclusionTex";

    public Texture randomTexture;
    public Shader occlusionShader;
    public Material occlusionMaterial;
    public float occlusionStrength = 0.5f;
    public float sampleRadius = 0.2f;
    public int blurRounds = 1;
    public float blurDistance = 1.25f;
    public int downsampleShift = 0;

    public override bool ValidateResources()
    {
        TestPlatformSupport(true);
        occlusionMaterial = PrepareMaterialOrDisable(occlusionShader, occlusionMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Material material = occlusionMaterial;
        Matrix4x4 projection = CameraProjection();
        // The screen's size, not the source's, scales the reconstruction.
        device.SetVector(material, ProjectionInput,
                         new Vector4(-2f / (device.ScreenWidth * projection[0]), -2f / (device.ScreenHeight * projection[5]),
                                     (1f - projection[2]) / projection[0], (1f + projection[6]) / projection[5]));
        device.SetMatrix(material, InverseProjectionInput, projection.inverse);
        device.SetTexture(material, RandomInput, randomTexture);
        device.SetFloat(material, RadiusInput, sampleRadius);
        device.SetFloat(material, RadiusSquaredInput, sampleRadius * sampleRadius);
        device.SetFloat(material, StrengthInput, occlusionStrength);
        device.SetFloat(material, BlurDistanceInput, blurDistance);

        int width = source.width;
        int height = source.height;
        RenderTexture occlusion = Temporary(width >> downsampleShift, height >> downsampleShift);
        device.Blit(source, occlusion, material, OcclusionPass);
        if (downsampleShift > 0)
        {
            RenderTexture full = Temporary(width, height);
            device.Blit(occlusion, full, material, UpsamplePass);
            device.ReleaseTemporary(occlusion);
            occlusion = full;
        }
        for (int round = 0; round < blurRounds; ++round)
        {
            device.SetVector(material, DirectionInput, new Vector4(1f, 0f, 0f, 0f));
            RenderTexture across = Temporary(width, height);
            device.Blit(occlusion, across, material, BlurPass);
            device.ReleaseTemporary(occlusion);
            device.SetVector(material, DirectionInput, new Vector4(0f, 1f, 0f, 0f));
            occlusion = Temporary(width, height);
            device.Blit(across, occlusion, material, BlurPass);
            device.ReleaseTemporary(across);
        }
        device.SetTexture(material, OcclusionInput, occlusion);
        device.Blit(source, destination, material, CompositePass);
        device.ReleaseTemporary(occlusion);
    }

    public virtual void OnDisable()
    {
        if (occlusionMaterial)
            Object.DestroyImmediate(occlusionMaterial);
        occlusionMaterial = null;
    }
}
