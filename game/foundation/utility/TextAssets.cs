using OrvexEngine;

// The contents of a text asset loaded from the game's resources, by the
// asset's "bytes" and "text" members; null for anything else.
public static class TextAssets
{
    public static byte[] Bytes(Object asset)
    {
        return Member(asset, "bytes") as byte[];
    }

    public static string Text(Object asset)
    {
        return Member(asset, "text") as string;
    }

    static object Member(Object asset, string name)
    {
        if (asset == null)
            return null;
        System.Reflection.PropertyInfo property = asset.GetType().GetProperty(name);
        return property != null ? property.GetValue(asset, null) : null;
    }
}
