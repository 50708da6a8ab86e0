// An icon with a label beside it, as the options and card screens use it.
public class IconLabelWidget : BaseBehaviour, IIconLabelWidget
{
    public OrvexEngine.Renderer icon;
    public LocalizedTextMesh label;

    public void SetIcon(string format, string spriteName)
    {
        CardIcons.Put(icon, CardIcons.Find(format, spriteName));
    }

    public void SetLabel(string text)
    {
        if (label != null)
            label.Key = text;
    }
}
