// Two images of which one is shown.
public interface IDualImageWidget
{
    void SetImage(int index, string format, string spriteName);
    void ShowImage(int index);
}
