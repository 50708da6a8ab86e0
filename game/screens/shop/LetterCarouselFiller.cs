// Fills the carousel with three cards named A, B and C when it starts.
public class LetterCarouselFiller : CardCarouselScreen
{
    public override void Start()
    {
        base.Start();
        for (int code = 65; code <= 67; ++code)
            AddCard(((char)code).ToString());
    }
}
