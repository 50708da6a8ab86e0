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

    // Unloads every texture of the collection. The references stay: a
    // texture from the game's data loads again when a sprite next asks for it.
    public void UnloadTextures()
    {
        for (int i = 0; i < textures.Length; ++i)
        {
            if (textures[i] != null)
                Resources.UnloadAsset(textures[i]);
        }
    }
}
