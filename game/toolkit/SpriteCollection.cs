using OrvexEngine;

// Named images of sprites. Ids count from 1 in list order; 0 is none.
// The images may also sit on one sheet: sprites whose material draws the
// sheet take their image's place on it instead of a texture of their own.
public sealed class SpriteCollection : BaseBehaviour
{
    public string[] names = new string[0];
    public Texture2D[] textures = new Texture2D[0];
    public Texture2D sheet;
    // x, y, width and height on the sheet in texture coordinates, four a sprite in id order.
    public float[] sheetPlaces = new float[0];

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

    // False for an id without a place on the sheet.
    public bool TryGetSheetPlace(int id, out Rect place)
    {
        place = new Rect(0f, 0f, 0f, 0f);
        if (sheet == null || id < 1 || id * 4 > sheetPlaces.Length)
            return false;
        int at = (id - 1) * 4;
        place = new Rect(sheetPlaces[at], sheetPlaces[at + 1], sheetPlaces[at + 2], sheetPlaces[at + 3]);
        return place.width > 0f && place.height > 0f;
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
        if (sheet != null)
            Resources.UnloadAsset(sheet);
    }
}
