using OrvexEngine;

// Blurs the whole image: reduces it by a power of two, runs rounds of a
// vertical and a horizontal pass whose offsets grow by a texel each round,
// and stretches the result back.
public class DownsampledBlurFilter : CameraFilterBase
{
    public const int DownsamplePass = 0;
    public const string OffsetsInput = "_Parameter";

    public Shader separableShader;
    public Material separableMaterial;
    public int sizeShift = 1;
    public float blurScale = 3.0f;
    public int blurPassRounds = 2;
    public int passVariant = 0;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        separableMaterial = PrepareMaterialOrDisable(separableShader, separableMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Material material = separableMaterial;
        float scale = 1f / (1 << sizeShift);
        device.SetVector(material, OffsetsInput, new Vector4(blurScale * scale, -blurScale * scale, 0f, 0f));
        device.SetFilterMode(source, FilterMode.Bilinear);

        int width = source.width >> sizeShift;
        int height = source.height >> sizeShift;
        RenderTextureFormat format = source.format;
        RenderTexture reduced = BilinearTemporary(width, height, format);
        device.Blit(source, reduced, material, DownsamplePass);

        int passOffset = passVariant == 0 ? 0 : 2;
        for (int round = 0; round < blurPassRounds; ++round)
        {
            float grow = round * 1.0f;
            device.SetVector(material, OffsetsInput,
                             new Vector4(blurScale * scale + grow, -blurScale * scale - grow, 0f, 0f));
            RenderTexture vertical = BilinearTemporary(width, height, format);
            device.Blit(reduced, vertical, material, 1 + passOffset);
            device.ReleaseTemporary(reduced);
            reduced = BilinearTemporary(width, height, format);
            device.Blit(vertical, reduced, material, 2 + passOffset);
            device.ReleaseTemporary(vertical);
        }
        device.Copy(reduced, destination);
        device.ReleaseTemporary(reduced);
    }

    static RenderTexture BilinearTemporary(int width, int height, RenderTextureFormat format)
    {
        RenderTexture texture = Device.GetTemporary(width, height, 0, format);
        Device.SetFilterMode(texture, FilterMode.Bilinear);
        return texture;
    }

    public virtual void OnDisable()
    {
        // The field keeps the destroyed material; the next validation replaces it.
        if (separableMaterial)
            Object.DestroyImmediate(separableMaterial);
    }
}
