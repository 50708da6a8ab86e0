// Two images of which one is shown.
public class DualImageWidget : BaseBehaviour, IDualImageWidget
{
    public OrvexEngine.Renderer[] images = new OrvexEngine.Renderer[2];

    public void SetImage(int index, string format, string spriteName)
    {
        if (images == null || index < 0 || index >= images.Length)
            return;
        CardIcons.Put(images[index], CardIcons.Find(format, spriteName));
    }

    public void ShowImage(int index)
    {
        if (images == null)
            return;
        for (int i = 0; i < images.Length; ++i)
            if (images[i] != null)
                images[i].enabled = false;
        if (index >= 0 && index < images.Length && images[index] != null)
            images[index].enabled = true;
    }
}
