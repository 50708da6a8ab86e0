using OrvexEngine;

// A shop screen that fills an ItemCarousel with cards made from one prefab,
// one card per id.
public class CardCarouselScreen : ScreenBase
{
    public ItemCarousel carousel;
    public GameObject cardPrefab;

    // The card named after the id; none without a prefab or a carousel.
    public CarouselCard AddCard(string id)
    {
        if (cardPrefab == null || carousel == null)
        {
            Debug.LogError("CardCarouselScreen: " + name + " has no card prefab or carousel for " + id);
            return null;
        }
        var made = (GameObject)Instantiate(cardPrefab);
        made.name = id;
        CarouselCard card = made.GetComponent<CarouselCard>();
        if (card != null)
        {
            card.AttachCarousel(carousel);
            card.ShowItem(id);
        }
        carousel.AddItem(made.transform, id);
        return card;
    }
}
