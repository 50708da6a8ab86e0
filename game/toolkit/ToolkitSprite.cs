using System.Collections.Generic;
using OrvexEngine;

// A sprite drawn by the renderer of its object: a colour and an image taken
// by name or id from a sprite collection. Id 0 or -1 is no image: the
// renderer is hidden.
public class ToolkitSprite : BaseBehaviour, ISpriteImage
{
    public const int NoSprite = 0;
    public const string ColorProperty = "_Color";

    // "<collection>/<sprite>" of the images already named as unusable: a
    // screen sets its sprites again on every refresh.
    static readonly HashSet<string> reportedImages = new HashSet<string>();

    public SpriteCollection collection;
    public int spriteId = NoSprite;
    public Color color = Color.white;

    public Color Color
    {
        get { return color; }
        set
        {
            color = value;
            Material material = SpriteMaterial;
            if (material != null && material.HasProperty(ColorProperty))
                material.color = value;
        }
    }

    public int SpriteId
    {
        get { return spriteId; }
    }

    // False (and no image) for a name the collection does not hold.
    public bool SetSprite(SpriteCollection source, string name)
    {
        collection = source;
        int id = source != null ? source.GetSpriteId(name) : NoSprite;
        SetSprite(id);
        return id != NoSprite;
    }

    public bool SetSprite(string name)
    {
        return SetSprite(collection, name);
    }

    void ISpriteImage.SetSprite(string name)
    {
        if (!SetSprite(name))
            Debug.LogWarning("ToolkitSprite: no sprite " + name);
    }

    public void SetSprite(int id)
    {
        spriteId = id == -1 ? NoSprite : id;
        Renderer shown = GetComponent<Renderer>();
        Texture2D texture = collection != null ? collection.GetTexture(spriteId) : null;
        // The engine empties an image whose data does not match its size.
        bool usable = texture != null && texture.width > 0 && texture.height > 0;
        if (spriteId != NoSprite && collection != null && !usable)
            ReportUnusable(collection, spriteId, texture == null);
        if (shown != null)
            shown.enabled = spriteId != NoSprite && usable;
        Material material = SpriteMaterial;
        if (material != null && usable)
            material.mainTexture = texture;
    }

    // The sprite stays hidden; its screen shows without it.
    static void ReportUnusable(SpriteCollection source, int id, bool missing)
    {
        string name = id >= 1 && id <= source.names.Length ? source.names[id - 1] : "#" + id;
        if (!reportedImages.Add(source.name + "/" + name))
            return;
        Debug.LogError("ToolkitSprite: " + source.name + " has " + (missing ? "no image" : "an empty image") +
                       " for the sprite " + name);
    }

    public bool HasSprite
    {
        get { return spriteId != NoSprite; }
    }

    Material SpriteMaterial
    {
        get
        {
            Renderer shown = GetComponent<Renderer>();
            return shown != null ? shown.sharedMaterial : null;
        }
    }
}
