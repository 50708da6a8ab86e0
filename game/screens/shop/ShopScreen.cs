using System.Collections.Generic;
using OrvexEngine;

// The shop: stacked sections of currency packs, premium items, boosters and
// offers from the shop's lists, laid out at run time, opened scrolled to the
// section another screen asked for.
public partial class ShopScreen : MenuSubPanel
{
    public const string CurrencySection = "currency";
    public const string OffersSection = "offers";
    public const string ShopOpenedEvent = "ShopOpened";
    public const string ShopClosedEvent = MainMenuScreen.ShopClosedEvent;
    // [bool]
    public const string LayoutChangedEvent = "ShopLayoutChanged";
    // [int code]
    public const string ShopMessageEvent = "ShopMessage";
    public const string InventoryChangedEventA = "InventoryChanged";
    public const string InventoryChangedEventB = ShopPurchasableManager.UnitsChangedEvent;
    public const string RestoreRequestedEvent = "StoreRestoreRequested";
    public const string RestoreButton = "restore";
    public const string OffersScreenName = "ShopOffers";
    public const string TitleKey = "shop_title";

    public static bool ShopIsOpen;
    // The shop on show: one that gives way to another (a shortfall's packs)
    // is destroyed after the new one started, and must not close it.
    public static ShopScreen Current;
    public static string RequestedSection;
    public static int RequestedOfferIndex;
    public static int RequestedCurrencyIndex;
    public static Dictionary<string, int> SectionIndexByName;
    // Whether the store lists a product; offers bought with an unlisted one
    // (or priced without one) are hidden.
    public static System.Func<string, bool> ProductListed = id =>
        id != null && StoreListener.Exists && StoreListener.Instance.Products.Exists(p => p.productId == id);

    public LocalizedTemplateText titleImage;
    public Behaviour[] scrollers = new Behaviour[0];
    public Transform scrollContent;
    public ScrollArea scrollArea;
    public Transform firstCurrencyHeader;
    public Transform secondCurrencyHeader;
    public Transform offersHeader;
    public Transform sectionAnchor;
    public Transform compactAnchor;
    public Transform specialHeader;
    public Transform specialAnchor;
    public Transform specialContainer;
    public Transform specialWidget;
    public Transform currencyContainer;
    public Transform premiumContainer;
    public Transform boosterContainer;
    public Transform offerContainer;
    public GameObject noOffersNote;
    public List<Transform> currencyItems = new List<Transform>();
    public List<Transform> premiumItems = new List<Transform>();
    public List<Transform> boosterItems = new List<Transform>();
    public List<Transform> offerItems = new List<Transform>();
    public Renderer[] renderers = new Renderer[0];
    public bool closedByButton;
    public bool promoShown;
    public float scrollMargin;
    public float sectionScrollOffset;
    public float sectionSpacing;
    public float itemHeight = 1f;

    // The currency section at the packs of a currency kind.
    public static void RequestCurrencySection(int currencyKind)
    {
        RequestedSection = CurrencySection;
        RequestedCurrencyIndex = currencyKind;
    }

    public static void RequestOfferSection(int index)
    {
        RequestedSection = OffersSection;
        RequestedOfferIndex = index;
    }

    public override void Start()
    {
        base.Start();
        Current = this;
        ShopIsOpen = true;
        EventBus.Broadcast(ShopOpenedEvent);
    }

    public override void SetArguments(EventPayload arguments)
    {
        SetRenderersShown(false);
        BindCloseButton();
        if (titleImage != null)
            titleImage.SetKey(TitleKey);
        EventBus.AddListener(LayoutChangedEvent, this, p => Layout(p.Get<bool>(0)));
        EventBus.AddListener(ShopMessageEvent, this, p => StartCoroutine(ShowPurchaseResult(p.Get<int>(0))));
        EventBus.AddListener(PopupEvents.Shown, this, p => OnPopupStackChanged());
        EventBus.AddListener(PopupEvents.Closed, this, p => OnPopupStackChanged());
        EventBus.AddListener(InventoryChangedEventA, this, p => OnInventoryChanged());
        EventBus.AddListener(InventoryChangedEventB, this, p => OnInventoryChanged());
        EventBus.AddListener(PurchaseCoordinator.PanelsRefreshEvent, this, p => DropSoldOffers());
        EventBus.AddListener(CountedItemTable.CountedItemEvent, this, RefreshRowsOf);
        EventBus.AddListener(ShopPurchasableManager.UnitsChangedEvent, this, RefreshRowsOf);
        EventBus.Broadcast(PopupEvents.Opening);
        if (RequestedSection == OffersSection)
        {
            EventBus.Broadcast(MainMenuScreen.ScreenShownEvent, null, OffersScreenName);
            ListenForFreeOffer();
        }
        StartCoroutine(OpenRoutine(ItemPrefab(), RequestedSection, Resources.Load(SpecialPrefabPath) as GameObject));
    }

    // The rows' prefab, or null (named in one error) when it is missing or
    // has no row widget: the shop then shows without its rows.
    public static GameObject ItemPrefab()
    {
        return CheckItemPrefab(Resources.Load(ItemPrefabPath));
    }

    public static GameObject CheckItemPrefab(Object loaded)
    {
        var prefab = loaded as GameObject;
        if (prefab == null)
            Debug.LogError("Shop: the item prefab " + ItemPrefabPath + " is missing; the shop shows without its items");
        else if (prefab.GetComponent<ShopItemWidget>() == null)
        {
            Debug.LogError("Shop: the item prefab " + ItemPrefabPath + " has no ShopItemWidget; the shop shows without its items");
            prefab = null;
        }
        return prefab;
    }

    void SetRenderersShown(bool shown)
    {
        foreach (Renderer part in renderers)
        {
            if (part != null)
                part.enabled = shown;
        }
    }

    public void OnPopupStackChanged()
    {
        bool top = PopupManager.Exists && PopupManager.Instance.IsTopPopup(gameObject);
        foreach (Behaviour scroller in scrollers)
        {
            if (scroller != null)
                scroller.enabled = top;
        }
    }

    public void OnInventoryChanged()
    {
        // A trace: a purchase that changed the inventory is no error.
        Debug.Log("Shop: the inventory changed");
        PlayerSaveData data = SaveManager.Data;
        if (promoShown || (data.counterA <= 0 && data.counterB <= 0))
            return;
        promoShown = true;
        StartCoroutine(ShowPromo());
    }

    // An offer is on, its price's product is listed, and it still holds a
    // rider the player lacks; the featured offer always shows.
    public static bool IsOfferAvailable(ShopOffer offer)
    {
        ShopPurchasableManager shop = ShopPurchasableManager.Instance;
        if (offer.id != null && offer.id == shop.featuredOfferId)
            return true;
        bool available = offer.enabled;
        if (available && !string.IsNullOrEmpty(offer.priceId))
        {
            Cost price = PriceCatalogue.Instance.FindCost(offer.priceId);
            if (price != null)
                available = ProductListed(price.storeProductId);
        }
        if (offer.riderIds.Count > 0 && offer.riderIds.TrueForAll(id => SaveManager.Data.HasDefaultVariant(0, id)))
            available = false;
        return available;
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
        closedByButton = true;
        if (string.Equals(Argument(result, 0) as string, RestoreButton, System.StringComparison.Ordinal)
            && ShopPurchasableManager.Instance.restoreEnabled)
            EventBus.Broadcast(RestoreRequestedEvent);
        EventBus.Broadcast(ShopClosedEvent);
    }

    public override void OnDestroy()
    {
        if (ReferenceEquals(Current, this) || Current == null)
        {
            Current = null;
            ShopIsOpen = false;
        }
        if (!closedByButton)
            EventBus.Broadcast(ShopClosedEvent);
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
