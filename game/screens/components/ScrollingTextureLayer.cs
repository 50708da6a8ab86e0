using OrvexEngine;

// One texture layer of a renderer that the environment cross-fades: it can
// be switched off, faded and scrolled; the scroll waits out a race pause
// and then jumps to where it would have been.
public class ScrollingTextureLayer : MonoBehaviour, IBackgroundLayer
{
    public const string DefaultTextureProperty = "_MainTex";

    public string textureProperty = DefaultTextureProperty;
    public int materialIndex;
    public Vector2 scrollSpeed = new Vector2(1f, 0f);
    public bool scrolling;
    public float baseAlpha = 1f;
    public Vector2 scrollOffset = Vector2.zero;
    public float currentAlpha;
    public bool layerEnabled = true;

    Material LayerMaterial(Renderer renderer)
    {
        Material[] materials = renderer.materials;
        return materialIndex >= 0 && materialIndex < materials.Length ? materials[materialIndex] : null;
    }

    public void Apply(TextureLayerSettings settings)
    {
        Renderer renderer = GetComponent<Renderer>();
        if (!settings.enabled)
        {
            if (renderer != null)
            {
                Material material = LayerMaterial(renderer);
                if (material != null)
                    material.mainTexture = null;
                renderer.enabled = false;
            }
            return;
        }
        if (renderer == null)
            return;
        renderer.enabled = true;
        Material shown = LayerMaterial(renderer);
        if (shown != null)
            shown.mainTexture = settings.texture;
        scrolling = settings.scrolling;
        scrollSpeed = settings.scrollSpeed;
        baseAlpha = settings.alpha;
        layerEnabled = true;
    }

    public void SetAlpha(float alpha)
    {
        Renderer renderer = GetComponent<Renderer>();
        if (!layerEnabled || renderer == null)
            return;
        Material material = LayerMaterial(renderer);
        if (material == null || material.mainTexture == null)
        {
            renderer.enabled = false;
            return;
        }
        currentAlpha = Mathf.Clamp01(alpha) * Mathf.Clamp01(baseAlpha);
        Color c = material.color;
        material.color = new Color(c.r, c.g, c.b, currentAlpha);
    }

    // A face's image as the globe's environment hands it on: its first
    // setting turns scrolling on when not 0, the other two are the speed.
    static TextureLayerSettings SettingsOf(LayerImage image)
    {
        var settings = new TextureLayerSettings();
        if (image == null)
            return settings;
        settings.texture = image.texture;
        settings.enabled = image.visible;
        settings.alpha = image.alpha;
        settings.scrolling = image.settingA != 0f;
        settings.scrollSpeed = new Vector2(image.settingB, image.settingC);
        return settings;
    }

    public void ShowImage(LayerImage image)
    {
        Apply(SettingsOf(image));
    }

    public void SetBlend(float blend)
    {
        SetAlpha(blend);
    }

    public void Update()
    {
        Renderer renderer = GetComponent<Renderer>();
        if (renderer == null || !scrolling || !layerEnabled)
            return;
        scrollOffset += scrollSpeed * Time.deltaTime;
        bool paused = SceneRaceLink.SessionExists() && SceneRaceLink.Paused();
        if (!renderer.enabled || paused)
            return;
        Material material = LayerMaterial(renderer);
        if (material != null)
            material.SetTextureOffset(textureProperty, scrollOffset);
    }
}
