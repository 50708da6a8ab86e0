// An icon with a label beside it, as the options and card screens use it.
public interface IIconLabelWidget
{
    void SetIcon(string format, string spriteName);
    void SetLabel(string text);
}
