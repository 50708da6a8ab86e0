using OrvexEngine;

// The free offer of the offers section: the coin widgets bound to the
// free-offer id become free; no other widget's price changes.
public partial class ShopScreen
{
    public const string FreeOfferId = "free_offer_a";
    public const string FreeOfferSource = "shop_free_offer";
    // No arguments.
    public const string FreeOfferEvent = "ShopFreeOffer";
    // [string offer id, System.Action<bool> answer]
    public const string OfferQueryEvent = "ShopOfferQuery";
    // [string product id, string source, bool]
    public const string ProgressEvent = "AnalyticsProgress";

    public Transform coinContainer;
    public bool freeOfferApplied;

    void ListenForFreeOffer()
    {
        EventBus.AddListener(FreeOfferEvent, this, p => ApplyFreeOffer());
        EventBus.AddListener(OfferQueryEvent, this, AnswerOfferQuery);
    }

    public void ApplyFreeOffer()
    {
        if (coinContainer != null)
        {
            for (int i = 0; i < coinContainer.childCount; ++i)
            {
                PurchaseButton button = coinContainer.GetChild(i).GetComponent<PurchaseButton>();
                if (button == null || !IsFreeOfferId(button.itemId))
                    continue;
                button.SetCost(Cost.Free);
                EventBus.Broadcast(ProgressEvent, button.key, FreeOfferSource, true);
            }
        }
        freeOfferApplied = true;
    }

    public static bool IsFreeOfferId(string id)
    {
        return string.Equals(id, FreeOfferId, System.StringComparison.Ordinal);
    }

    static void AnswerOfferQuery(EventPayload query)
    {
        var answer = MenuPanel.Argument(query, 1) as System.Action<bool>;
        if (answer != null)
            answer(IsFreeOfferId(MenuPanel.Argument(query, 0) as string));
    }
}
