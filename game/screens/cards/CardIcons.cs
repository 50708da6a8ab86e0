// Icon textures come from the resources by formatted name.
public static class CardIcons
{
    public static System.Func<string, OrvexEngine.Object> Load = path => OrvexEngine.Resources.Load(path);

    // The texture for the name in the format, or null (named in one error).
    public static OrvexEngine.Texture2D Find(string format, string name)
    {
        if (string.IsNullOrEmpty(format) || name == null)
            return null;
        string path = string.Format(System.Globalization.CultureInfo.InvariantCulture, format, name);
        var texture = Load(path) as OrvexEngine.Texture2D;
        if (texture == null)
            OrvexEngine.Debug.LogError("CardIcons: no icon texture at " + path);
        return texture;
    }

    public static bool Put(OrvexEngine.Renderer image, OrvexEngine.Texture2D texture)
    {
        if (image == null || texture == null || image.material == null)
            return false;
        image.material.mainTexture = texture;
        return true;
    }
}
