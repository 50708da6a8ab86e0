using OrvexEngine;

// Named images of sprites. Ids count from 1 in list order; 0 is none.
public sealed class SpriteCollection : BaseBehaviour
{
    public string[] names = new string[0];
    public Texture2D[] textures = new Texture2D[0];

    public int GetSpriteId(string name)
    {
        for (int i = 0; i < names.Length; ++i)
            if (names[i] == name)
                return i + 1;
        return ToolkitSprite.NoSprite;
    }

    public Texture2D GetTexture(int id)
    {
        return id >= 1 && id <= textures.Length ? textures[id - 1] : null;
    }

    // Set once the textures were let go on purpose: their sprites show no
    // image, which is no fault of the content.
    public bool TexturesUnloaded { get; private set; }

    // Unloads every texture of the collection; its sprites show no image
    // until the textures are loaded again.
    public void UnloadTextures()
    {
        TexturesUnloaded = true;
        for (int i = 0; i < textures.Length; ++i)
        {
            if (textures[i] != null)
                Resources.UnloadAsset(textures[i]);
            textures[i] = null;
        }
    }
}
