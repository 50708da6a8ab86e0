// One card of a shop carousel: the screen that makes it hands it the
// carousel first, then the id of what it shows.
public abstract class CarouselCard : ScreenBase
{
    public abstract void ShowItem(string id);

    public virtual void AttachCarousel(ItemCarousel carousel)
    {
    }
}
