using System.Collections.Generic;
using OrvexEngine;

// A sprite drawn by the renderer of its object: a colour and an image taken
// by name or id from a sprite collection. Id 0 or -1 is no image: the
// renderer is hidden.
// A renderer whose material draws the collection's sheet keeps that shared
// material untouched: the sprite draws its own copy of the object's quad,
// its corners on the image's place on the sheet and its colour in the
// vertices, so that sprites of one sheet can be drawn together.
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

    // The quad drawn on the sheet and the object's own quad's corners.
    Mesh sheetQuad;
    Vector2[] quadCorners;
    Color[] quadColors;

    public Color Color
    {
        get { return color; }
        set
        {
            color = value;
            if (OnSheet)
            {
                ColorSheetQuad();
                return;
            }
            Material material = SpriteMaterial;
            if (material != null && material.HasProperty(ColorProperty))
                material.color = value;
        }
    }

    public int SpriteId
    {
        get { return spriteId; }
    }

    public override void Awake()
    {
        base.Awake();
        // The image and colour of the description, on the sheet from the first frame.
        Rect place;
        if (OnSheet && collection.TryGetSheetPlace(spriteId, out place))
            PlaceSheetQuad(place);
    }

    public override void OnDestroy()
    {
        if (sheetQuad != null)
            Destroy(sheetQuad);
        base.OnDestroy();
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
        if (OnSheet)
        {
            Rect place;
            bool placed = collection.TryGetSheetPlace(spriteId, out place);
            if (spriteId != NoSprite && !placed)
                ReportUnusable(collection, spriteId, true);
            if (placed)
                PlaceSheetQuad(place);
            if (shown != null)
                shown.enabled = placed;
            return;
        }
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

    // Whether the renderer's material draws the collection's sheet.
    bool OnSheet
    {
        get
        {
            if (sheetQuad != null)
                return true;
            if (collection == null || collection.sheet == null)
                return false;
            Material material = SpriteMaterial;
            return material != null && material.mainTexture == collection.sheet;
        }
    }

    void PlaceSheetQuad(Rect place)
    {
        if (sheetQuad == null && !MakeSheetQuad())
            return;
        var corners = new Vector2[quadCorners.Length];
        for (int i = 0; i < corners.Length; ++i)
            corners[i] = new Vector2(place.x + quadCorners[i].x * place.width, place.y + quadCorners[i].y * place.height);
        sheetQuad.uv = corners;
        ColorSheetQuad();
    }

    // A copy of the object's quad: its corners, triangles and bounds.
    bool MakeSheetQuad()
    {
        MeshFilter filter = GetComponent<MeshFilter>();
        Mesh quad = filter != null ? filter.sharedMesh : null;
        if (quad == null)
            return false;
        quadCorners = quad.uv;
        sheetQuad = new Mesh();
        sheetQuad.name = quad.name;
        sheetQuad.vertices = quad.vertices;
        sheetQuad.uv = quadCorners;
        quadColors = new Color[quadCorners.Length];
        sheetQuad.colors = quadColors;
        sheetQuad.triangles = quad.triangles;
        sheetQuad.RecalculateBounds();
        filter.sharedMesh = sheetQuad;
        return true;
    }

    void ColorSheetQuad()
    {
        if (sheetQuad == null)
            return;
        for (int i = 0; i < quadColors.Length; ++i)
            quadColors[i] = color;
        sheetQuad.colors = quadColors;
    }
}
