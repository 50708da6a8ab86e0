using OrvexEngine;

// Overlays noise: a grid of quads about 64 source pixels wide, each showing a
// random one-texel window of the noise texture, new every frame; with a
// coarseness the grid goes into a smaller temporary that a second pass
// composites. The tier material (devices with the compute tier) also gets the
// frame counter.
public class TiledNoiseFilter : CameraFilterBase
{
    public static readonly float tilePixels = 64.0f;
    public const string FrameInput = "_FrameCount";
    public const string NoiseInput = "_NoiseTex";
    public const string ChannelWeightsInput = "_NoisePerChannel";
    public const string TilingInput = "_NoiseTilingPerChannel";
    public const string MidpointInput = "_MidGrey";
    public const string StrengthsInput = "_NoiseAmount";
    public const string MainTextureInput = "_MainTex";
    const float MaxCoarseness = 0.99f;
    const float SmallestCoarseness = 1.1754944e-38f;

    public Texture noiseTexture;
    public Shader plainShader;
    public Material plainMaterial;
    public Shader tierShader;
    public Material tierMaterial;
    public float strengthScale = 0.25f;
    public float strengthA = 0.5f;
    public float strengthB = 1.0f;
    public float strengthC = 1.0f;
    public float midpoint = 0.2f;
    public bool preferTierMaterial = false;
    public float coarseness = 0.0f;
    public bool singleChannel = false;
    public Vector3 channelMix = new Vector3(1f, 1f, 1f);
    public Vector3 channelTiling = new Vector3(64f, 64f, 64f);
    public float singleTiling = 64.0f;
    public int noiseFilterMode = 1;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        plainMaterial = PrepareMaterialOrDisable(plainShader, plainMaterial);
        if (preferTierMaterial && computeTierAvailable)
            tierMaterial = PrepareMaterialOrDisable(tierShader, tierMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        IFilterDevice device = Device;
        bool valid = ValidateResources();
        if (!valid || !noiseTexture)
        {
            device.Copy(source, destination);
            if (valid)
                Debug.LogWarning("No noise texture set on the tiled noise effect; the image is passed on unchanged", transform);
            return;
        }
        coarseness = Mathf.Clamp(coarseness, 0f, MaxCoarseness);
        Vector4 weights = singleChannel ? new Vector4(1f, 1f, 1f, 0f) : new Vector4(channelMix.x, channelMix.y, channelMix.z, 0f);
        Vector4 middle = new Vector4(midpoint, 1f / (1f - midpoint), -1f / midpoint, 0f);
        Vector4 strengths = new Vector4(strengthA * strengthScale, strengthB * strengthScale, strengthC * strengthScale, 0f);

        Material material;
        int coarsePass, directPass, compositePass;
        if (preferTierMaterial && computeTierAvailable)
        {
            material = tierMaterial;
            device.SetFloat(material, FrameInput, device.FrameCount * 1.0f);
            device.SetTexture(material, NoiseInput, noiseTexture);
            device.SetVector(material, ChannelWeightsInput, weights);
            device.SetVector(material, MidpointInput, middle);
            device.SetVector(material, StrengthsInput, strengths);
            coarsePass = singleChannel ? 3 : 2;
            directPass = singleChannel ? 1 : 0;
            compositePass = 4;
        }
        else
        {
            material = plainMaterial;
            device.SetWrapMode(noiseTexture, TextureWrapMode.Repeat);
            device.SetFilterMode(noiseTexture, (FilterMode)noiseFilterMode);
            device.SetTexture(material, NoiseInput, noiseTexture);
            device.SetVector(material, ChannelWeightsInput, weights);
            device.SetVector(material, TilingInput, singleChannel
                ? new Vector4(singleTiling, singleTiling, singleTiling, 0f)
                : new Vector4(channelTiling.x, channelTiling.y, channelTiling.z, 0f));
            device.SetVector(material, MidpointInput, middle);
            device.SetVector(material, StrengthsInput, strengths);
            coarsePass = 2;
            directPass = 0;
            compositePass = 1;
        }

        if (coarseness > SmallestCoarseness)
        {
            int width = (int)(source.width * (1f - coarseness));
            int height = (int)(source.height * (1f - coarseness));
            RenderTexture coarse = Temporary(width, height);
            ScatterNoiseTiles(source, coarse, material, noiseTexture, coarsePass);
            device.SetTexture(material, NoiseInput, coarse);
            device.Blit(source, destination, material, compositePass);
            device.ReleaseTemporary(coarse);
        }
        else
        {
            ScatterNoiseTiles(source, destination, material, noiseTexture, directPass);
        }
    }

    public static void ScatterNoiseTiles(Texture source, RenderTexture target, Material material, Texture noise, int pass)
    {
        IFilterDevice device = FilterDevice.Current;
        device.SetActive(target);
        float n = noise.width;
        float columns = (1.0f * source.width) / tilePixels;
        device.SetTexture(material, MainTextureInput, source);
        device.PushMatrix();
        device.LoadOrtho();
        float aspect = (1.0f * source.width) / (1.0f * source.height);
        float stepX = 1.0f / columns;
        float stepY = stepX * aspect;
        float span = 1f / n;
        device.SetPass(material, pass);
        device.Begin(GL.QUADS);
        for (float x = 0f; x < 1.0f; x += stepX)
        {
            for (float y = 0f; y < 1.0f; y += stepY)
            {
                float u = Mathf.Floor(device.RandomValue() * n) / n;
                float v = Mathf.Floor(device.RandomValue() * n) / n;
                const float z = 0.1f;
                device.MultiTexCoord2(0, u, v);
                device.MultiTexCoord2(1, 0f, 0f);
                device.Vertex3(x, y, z);
                device.MultiTexCoord2(0, u + span, v);
                device.MultiTexCoord2(1, 1f, 0f);
                device.Vertex3(x + stepX, y, z);
                device.MultiTexCoord2(0, u + span, v + span);
                device.MultiTexCoord2(1, 1f, 1f);
                device.Vertex3(x + stepX, y + stepY, z);
                device.MultiTexCoord2(0, u, v + span);
                device.MultiTexCoord2(1, 0f, 1f);
                device.Vertex3(x, y + stepY, z);
            }
        }
        device.End();
        device.PopMatrix();
    }
}
