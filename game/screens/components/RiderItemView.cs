using System;
using OrvexEngine;

// One card of a list of riders: the rider's icon and name and one of four
// looks (owned, held with trial tokens, unlockable by a video, locked) with
// the matching actions. The owner's three callbacks receive the rider id.
public partial class RiderItemView : MonoBehaviour
{
    public static readonly string[] IconPrefixes = { "card_", "portrait_" };
    public const string PriceTemplateKey = "rider_card_price";
    public const string PricePlaceholder = "price";
    public const string TrialTokenPriceKey = "trial_token_price";
    public const string SpecialOfferKey = "special_offer_rider";

    public GameObject availableMark;
    public GameObject extraMark;
    public PurchaseButton tokenPurchaseButton;
    public Component iconCollection;
    public Component iconSprite;
    public GameObject ownedMark, tokensMark, videoMark, lockedMark;
    public LocalizedTextMesh tokenCountLabel;
    public Component frameSprite;
    public UIItem mainButton;
    public Action<string> onSelect, onWatchVideo, onTokensBought;
    public LocalizedTemplateText nameImage;
    public PurchaseButton purchaseButton;
    public UIItem selectButton;
    public UIItem specialOfferButton;
    public GameObject unaffordableMark;
    public LocalizedTemplateText priceLabel;
    public UIItem bundleButton;
    public DefinitionEntry rider;
    public int iconMode;
    public bool dimWhenUnavailable;
    public bool unaffordable;

    static IRiderCardServices Services
    {
        get { return RiderCardServices.Current; }
    }

    string RiderId
    {
        get { return rider != null ? rider.id : null; }
    }

    public bool Owned
    {
        get { return rider != null && SaveManager.Data.HasDefaultVariant(0, rider.id); }
    }

    public int TokenCount
    {
        get
        {
            OwnedItemRecord record = rider != null ? SaveManager.Data.FindOwnedItem(0, rider.id) : null;
            return record != null ? record.count : 0;
        }
    }

    static bool VideoReady
    {
        get { return OfferFlows.VideoAvailable; }
    }

    public void Setup(DefinitionEntry definition, Action<string> select, Action<string> watchVideo, Action<string> tokensBought)
    {
        rider = definition;
        onSelect = select;
        onWatchVideo = watchVideo;
        onTokensBought = tokensBought;
        Refresh();
        EventBus.RemoveListenersOf(this);
        EventBus.AddListener(OfferFlows.VideoAvailabilityChangedEvent, this, p => Refresh());
        EventBus.AddListener(RaceBriefingPanel.RiderUnlockedEvent, this, p => Refresh());
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void Refresh()
    {
        UpdatePriceState();
        UpdateIcons();
        UpdateAvailabilityLook();
        WireButtons();
        UpdateNameImage();
        UpdatePurchaseLook();
    }

    int Price
    {
        get { return Services != null && rider != null ? Services.Price(rider.id) : 0; }
    }

    void UpdatePriceState()
    {
        int price = Price;
        unaffordable = !Owned && SaveManager.Data.pointTotal < price;
        if (!unaffordable || priceLabel == null)
            return;
        priceLabel.SetKey(PriceTemplateKey);
        priceLabel.AddReplacement(PricePlaceholder, PlayerNumbers.Whole(price));
    }

    public bool IsLit()
    {
        bool lit = !dimWhenUnavailable || Owned || TokenCount > 0 || VideoReady;
        return lit && !unaffordable;
    }

    public string IconName()
    {
        if (rider == null)
            return string.Empty;
        switch (iconMode)
        {
            case 0: return IconPrefixes[0] + rider.CardSprite(0);
            case 1: return IconPrefixes[1] + rider.CardSprite(1);
            case 2: return rider.CardSprite(2);
            case 3: return rider.CardSprite(3);
            default: return string.Empty;
        }
    }

    void UpdateIcons()
    {
        bool lit = IsLit();
        string name = IconName();
        if (iconCollection != null)
            LocalizedSprite.LoadSpriteCollection(iconCollection, name, lit);
        else if (iconSprite != null)
            LocalizedSprite.SetSpriteAndShader(iconSprite, name, lit);
        // The frame keeps its own image; only its look follows.
        if (frameSprite != null)
            LocalizedSprite.SetShader(frameSprite, lit);
    }

    void UpdateAvailabilityLook()
    {
        bool owned = Owned;
        bool tokens = !owned && TokenCount > 0;
        bool video = !owned && !tokens && VideoReady;
        bool locked = !owned && !tokens && !video;
        Show(availableMark, !locked);
        Show(ownedMark, owned);
        Show(tokensMark, tokens);
        Show(videoMark, video);
        Show(lockedMark, locked);
        if (!locked)
            Show(extraMark, false);
        if (tokens && tokenCountLabel != null)
            tokenCountLabel.Key = TokenCount.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    static void Show(GameObject part, bool on)
    {
        if (part != null)
            part.SetActive(on);
    }

    static void Show(Component part, bool on)
    {
        if (part != null)
            part.gameObject.SetActive(on);
    }

    void UpdateNameImage()
    {
        if (nameImage != null && rider != null)
            nameImage.SetKey(rider.nameKey);
    }

    void UpdatePurchaseLook()
    {
        if (Owned)
        {
            ShowPurchaseParts(true, false, false, false);
            return;
        }
        if (unaffordable)
            ShowPurchaseParts(false, false, false, true);
        else if (RiderId == SpecialOfferId())
            ShowPurchaseParts(false, false, true, false);
        else
            ShowPurchaseParts(false, true, false, false);
        Show(selectButton, false);
    }

    void ShowPurchaseParts(bool select, bool purchase, bool specialOffer, bool unaffordableShown)
    {
        Show(selectButton, select);
        Show(purchaseButton, purchase);
        Show(specialOfferButton, specialOffer);
        Show(unaffordableMark, unaffordableShown);
    }

    static string SpecialOfferId()
    {
        string id;
        return GameConfig.TryGetString(SpecialOfferKey, out id, null) ? id : null;
    }
}
