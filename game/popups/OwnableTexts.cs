// What the popups show of an ownable entry's component: the data loader
// fills its three texts as the name (or image) key, the description key and
// the sprite name; its kind number is the attribute's type.
public static class OwnableTexts
{
    public static string NameKey(OwnableVariant variant)
    {
        return variant.Text3;
    }

    public static string DescriptionKey(OwnableVariant variant)
    {
        return variant.Text4;
    }

    public static string SpriteName(OwnableVariant variant)
    {
        return variant.Text5;
    }

    public static int Type(OwnableVariant variant)
    {
        return (int)variant.Kind;
    }
}
