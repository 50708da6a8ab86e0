using System.Collections.Generic;
using OrvexEngine;

// Root of the menu screens: keeps one process-wide count of the live screens
// using each sprite collection, and unloads a collection's textures when the
// last of them goes.
public class ScreenBase : BaseBehaviour
{
    public static readonly Dictionary<SpriteCollection, int> AtlasUseCounts = new Dictionary<SpriteCollection, int>();

    public List<SpriteCollection> sharedAtlases;
    // Released once: a second teardown must not count the screen out again.
    bool atlasesReleased;

    public override void Awake()
    {
        CollectAtlases();
    }

    public override void OnDestroy()
    {
        if (!atlasesReleased)
        {
            if (sharedAtlases == null)
                CollectAtlases();
            atlasesReleased = true;
            ReleaseAtlases(sharedAtlases);
        }
        base.OnDestroy();
        Resources.UnloadUnusedAssets();
    }

    public void CollectAtlases()
    {
        ToolkitSprite[] sprites = GetComponentsInChildren<ToolkitSprite>(true);
        sharedAtlases = DistinctAtlases(sprites);
        AddAtlasUses(sprites);
    }

    public static List<SpriteCollection> DistinctAtlases(IEnumerable<ToolkitSprite> sprites)
    {
        var atlases = new List<SpriteCollection>();
        foreach (ToolkitSprite sprite in sprites)
        {
            if (sprite != null && sprite.collection != null && !atlases.Contains(sprite.collection))
                atlases.Add(sprite.collection);
        }
        return atlases;
    }

    public static void AddAtlasUses(ToolkitSprite[] sprites)
    {
        // Binds again a texture that an earlier release unloaded.
        foreach (ToolkitSprite sprite in sprites)
        {
            Renderer shown = sprite == null ? null : sprite.GetComponent<Renderer>();
            if (shown != null && shown.sharedMaterial != null)
                shown.sharedMaterial.mainTexture = shown.sharedMaterial.mainTexture;
        }
        foreach (SpriteCollection atlas in DistinctAtlases(sprites))
        {
            int count;
            AtlasUseCounts.TryGetValue(atlas, out count);
            AtlasUseCounts[atlas] = count + 1;
        }
    }

    public static void ReleaseAtlases(List<SpriteCollection> atlases)
    {
        foreach (SpriteCollection atlas in atlases)
        {
            if (atlas == null)
            {
                Debug.LogWarning("Screen atlases: a released collection no longer exists");
                continue;
            }
            int count;
            if (!AtlasUseCounts.TryGetValue(atlas, out count))
            {
                Debug.LogWarning("Screen atlases: " + atlas.name + " was released without being counted");
                continue;
            }
            --count;
            if (count == 0)
            {
                atlas.UnloadTextures();
            }
            else if (count < 0)
            {
                Debug.LogWarning("Screen atlases: " + atlas.name + " was released more often than used");
                count = 0;
            }
            AtlasUseCounts[atlas] = count;
        }
    }
}
