// A background image layer of the menus that the globe's environment fills.
public interface IBackgroundLayer
{
    void ShowImage(LayerImage image);
    void SetBlend(float blend);
}
