// A font name and a size.
public sealed class FontAndSize
{
    public string fontName;
    public int size;
}
