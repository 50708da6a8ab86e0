using OrvexEngine;

// What the item cards share: the tap that selects the card in its carousel,
// the selection and unlock events of the card's category, the markers of an
// item on sale, selected or locked.
public abstract class ItemCard : CarouselCard
{
    public MenuButton tapButton;
    public GameObject buyMarker;
    public GameObject selectedMarker;
    public GameObject lockMarker;
    public ItemCarousel carousel;
    // The card's two numbers (a rank and a score in a ranking list).
    public TextLabel numberLabel;
    public TextLabel secondNumberLabel;
    public string itemId;
    // 0 or 1 (scene setting).
    public int category;
    public bool owned;

    public void SetNumber(int value)
    {
        if (numberLabel != null)
            numberLabel.Text = PlayerNumbers.Whole(value);
    }

    public void SetSecondNumber(int value)
    {
        if (secondNumberLabel != null)
            secondNumberLabel.Text = PlayerNumbers.Whole(value);
    }

    public override void AttachCarousel(ItemCarousel attached)
    {
        carousel = attached;
    }

    // The tap carries the id; the category's events are heard; the buy
    // marker shows an item on sale that is not owned.
    protected void Bind(string id)
    {
        if (tapButton != null)
        {
            tapButton.commandArgs = new[] { id };
            tapButton.Rescan();
            tapButton.onClick -= OnCardTapped;
            tapButton.onClick += OnCardTapped;
        }
        if (ItemCardEvents.HasCategory(category))
        {
            EventBus.RemoveListenersOf(this);
            EventBus.AddListener(ItemCardEvents.SelectionChanged[category], this, OnSelectionChanged);
            EventBus.AddListener(ItemCardEvents.ItemUnlocked[category], this, OnItemUnlocked);
        }
        SetActive(buyMarker, !owned && ShopPurchasableManager.Instance.IsPurchasable(id));
    }

    protected abstract void OnSelectionChanged(EventPayload payload);

    protected abstract void OnItemUnlocked(EventPayload payload);

    protected bool NamesThisItem(EventPayload payload)
    {
        return payload.Is<string>(0) && payload.Get<string>(0) == itemId;
    }

    public void OnCardTapped(MenuButton button)
    {
        if (carousel == null || carousel.scrollAnimating)
            return;
        carousel.AnimateToName(itemId);
        carousel.SelectByName(itemId);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (tapButton != null)
            tapButton.onClick -= OnCardTapped;
        base.OnDestroy();
    }

    protected static void SetActive(GameObject shown, bool active)
    {
        if (shown != null)
            shown.SetActive(active);
    }
}
