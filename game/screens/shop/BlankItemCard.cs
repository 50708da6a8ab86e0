// A carousel card that shows nothing (a spacer in a carousel's prefab).
public class BlankItemCard : CarouselCard
{
    public override void ShowItem(string id)
    {
    }
}
