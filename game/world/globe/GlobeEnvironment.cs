using OrvexEngine;

// Blends the scene's fog, the backdrop tint, four background layers and a
// particle effect between the front face's preset and its neighbour's by how
// far the globe angle lies from the front face's centre. It captures the
// scene's settings at start and puts them back when it is destroyed.
public class GlobeEnvironment : MonoBehaviour
{
    public WorldGlobe globe;
    public ToolkitSprite backdropSprite;
    public ParticleSystem particles;
    public IBackgroundLayer layer0;
    public IBackgroundLayer layer1;
    public IBackgroundLayer layer2;
    public IBackgroundLayer layer3;
    // The scene's texture layers for layer0 to layer3, taken at start where
    // no layer is set yet.
    public ScrollingTextureLayer[] textureLayers = new ScrollingTextureLayer[0];
    public EnvironmentPreset snapshot = new EnvironmentPreset();
    public float sharpness = 2.0f;
    public float lastAngle;
    public bool flipped;
    public bool paused;
    // What the last blend step wrote to the scene; none before the first.
    public EnvironmentPreset lastApplied;

    public void Start()
    {
        RenderSettings.fog = true;
        TakeTextureLayers();
        Capture();
        EventBus.AddListener(GlobeEvents.BlendPaused, this, p => paused = true);
        EventBus.AddListener(GlobeEvents.BlendResumed, this, p => paused = false);
    }

    void TakeTextureLayers()
    {
        layer0 = layer0 ?? TextureLayer(0);
        layer1 = layer1 ?? TextureLayer(1);
        layer2 = layer2 ?? TextureLayer(2);
        layer3 = layer3 ?? TextureLayer(3);
    }

    IBackgroundLayer TextureLayer(int index)
    {
        return textureLayers != null && index < textureLayers.Length && textureLayers[index] != null
            ? textureLayers[index] : null;
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        Restore();
    }

    public void Capture()
    {
        if (backdropSprite != null)
            snapshot.spriteColor = backdropSprite.Color;
        snapshot.fogColor = RenderSettings.fogColor;
        snapshot.fogDensity = RenderSettings.fogDensity;
        snapshot.fogStart = RenderSettings.fogStartDistance;
        snapshot.fogEnd = RenderSettings.fogEndDistance;
        snapshot.fogMode = (int)RenderSettings.fogMode;
    }

    public void Restore()
    {
        Apply(snapshot);
    }

    static float Mod90(float a)
    {
        float m = a % 90f;
        return m < 0f ? m + 90f : m;
    }

    // 0 near a face centre (a mod 90 = 45), 0.5 at a boundary with sharpness 2.
    public float BlendWeight(float a)
    {
        float u = Mod90(a) / 90f + 0.5f;
        if (u > 1f)
            u = 2f - u;
        float c = Mathf.Min(1f, u * sharpness - (sharpness - 1f) * 0.5f);
        return Mathf.Abs(c - 1f);
    }

    GlobeFace FaceAt(int index)
    {
        return index >= 0 && index < globe.Faces.Count ? globe.Faces[index] : null;
    }

    public GlobeFace Neighbour(float a)
    {
        int current = globe.CurrentFace;
        int count = globe.Faces.Count;
        if (a < 45f)
            return FaceAt(current);
        if (Mod90(a) >= 45f)
            return FaceAt(current + 1 >= count ? 0 : current + 1);
        return FaceAt(current - 1 < 0 ? count - 1 : current - 1);
    }

    public void Update()
    {
        if (globe == null || globe.Faces.Count <= 3)
            return;
        float a = globe.Angle;
        GlobeFace front = FaceAt(globe.CurrentFace);
        GlobeFace neighbour = Neighbour(a);
        if (front == null || neighbour == null)
            return;
        float last = Mod90(lastAngle);
        float now = Mod90(a);
        if (last < 20f && now > 70f)
        {
            lastAngle = a;
            flipped = !flipped;
            return;
        }
        if (paused)
            return;
        if (last > 70f && now < 20f)
            flipped = !flipped;
        Blend(front.environment, neighbour.environment, BlendWeight(a));
        lastAngle = a;
    }

    void Blend(EnvironmentPreset p, EnvironmentPreset q, float w)
    {
        float near = 1f - w;
        float far = w;
        EnvironmentPreset shownP = p, shownQ = q;
        if (flipped)
        {
            shownP = q;
            shownQ = p;
            near = w;
            far = 1f - w;
        }
        ShowLayer(layer0, shownQ.imageA, far);
        ShowLayer(layer1, shownQ.imageB, far);
        ShowLayer(layer2, shownP.imageA, near);
        ShowLayer(layer3, shownP.imageB, near);

        Apply(Mix(p, q, w));

        if (particles != null)
        {
            Transform t = particles.transform;
            Vector3 local = t.localPosition;
            local.y = lastApplied.particleHeight;
            t.localPosition = local;
            particles.emissionRate = lastApplied.emissionRate;
        }
    }

    // The front preset mixed towards the neighbour's by w; the fog mode is the front's.
    public static EnvironmentPreset Mix(EnvironmentPreset p, EnvironmentPreset q, float w)
    {
        var mixed = new EnvironmentPreset();
        mixed.spriteColor = Color.Lerp(p.spriteColor, q.spriteColor, w);
        mixed.fogMode = p.fogMode;
        mixed.fogColor = Color.Lerp(p.fogColor, q.fogColor, w);
        mixed.fogDensity = Mathf.Lerp(p.fogDensity, q.fogDensity, w);
        mixed.fogStart = Mathf.Lerp(p.fogStart, q.fogStart, w);
        mixed.fogEnd = Mathf.Lerp(p.fogEnd, q.fogEnd, w);
        mixed.particleHeight = Mathf.Lerp(p.particleHeight, q.particleHeight, w);
        mixed.emissionRate = Mathf.Lerp(p.emissionRate, q.emissionRate, w);
        return mixed;
    }

    void Apply(EnvironmentPreset preset)
    {
        lastApplied = preset;
        if (backdropSprite != null)
            backdropSprite.Color = preset.spriteColor;
        RenderSettings.fogMode = (FogMode)preset.fogMode;
        RenderSettings.fogColor = preset.fogColor;
        RenderSettings.fogDensity = preset.fogDensity;
        RenderSettings.fogStartDistance = preset.fogStart;
        RenderSettings.fogEndDistance = preset.fogEnd;
    }

    static void ShowLayer(IBackgroundLayer layer, LayerImage image, float blend)
    {
        if (layer == null)
            return;
        layer.ShowImage(image);
        layer.SetBlend(blend);
    }
}
