using OrvexEngine;

// Sets the image of a toolkit sprite and switches its material between the
// two sprite shaders ("on" and "off"), each found by name once and kept.
public static class LocalizedSprite
{
    public const string ShaderOnName = "Sprites/Localized On";
    public const string ShaderOffName = "Sprites/Localized Off";
    public const string MissingTexturePrefix = "LocalizedSprite: no texture at ";

    static Shader shaderOn;
    static Shader shaderOff;

    public static Shader GetShaderOn()
    {
        if (shaderOn == null)
            shaderOn = Shader.Find(ShaderOnName);
        return shaderOn;
    }

    public static Shader GetShaderOff()
    {
        if (shaderOff == null)
            shaderOff = Shader.Find(ShaderOffName);
        return shaderOff;
    }

    // The sprite renderer's own material copy.
    public static void SetShader(Component sprite, bool on)
    {
        Renderer renderer = sprite != null ? sprite.GetComponent<Renderer>() : null;
        if (renderer != null && renderer.material != null)
            renderer.material.shader = on ? GetShaderOn() : GetShaderOff();
    }

    public static void SetSharedShader(Component sprite, bool on)
    {
        Renderer renderer = sprite != null ? sprite.GetComponent<Renderer>() : null;
        if (renderer != null && renderer.sharedMaterial != null)
            renderer.sharedMaterial.shader = on ? GetShaderOn() : GetShaderOff();
    }

    public static void SetSpriteAndShader(Component sprite, string name, bool on)
    {
        var image = sprite as ISpriteImage;
        if (image != null)
            image.SetSprite(name);
        SetShader(sprite, on);
    }

    // Missing: the sprite keeps its image and shader.
    public static void LoadSpriteCollection(Component sprite, string path, bool on)
    {
        var texture = Resources.Load(path) as Texture;
        var textured = sprite as ITextureSprite;
        if (texture == null)
        {
            Debug.LogError(MissingTexturePrefix + path);
            return;
        }
        if (textured != null)
        {
            textured.SpriteTexture = texture;
            textured.Build();
        }
        SetSharedShader(sprite, on);
    }
}
