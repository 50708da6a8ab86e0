using OrvexEngine;

// Unlocks an item of the game data by a rewarded video or through the price tag.
// Arguments: [item id, table index (int)].
public class ItemVideoUnlockPopup : MenuPanel
{
    public const string IconPrefix = "Icons/Items/";
    public const string PriceKey = "video_unlock_price";

    public ToolkitSprite icon;
    public string itemId;
    public DefinitionEntry definition;
    public UIItem watchButton;
    public Component noVideoObject;
    public PriceTag priceTag;
    public Behaviour watchTrigger;
    public GameObject unlockedObject;
    public int tableIndex;

    public override void SetArguments(EventPayload arguments)
    {
        EventBus.AddListener(OfferFlows.VideoAvailabilityChangedEvent, this, p => Refresh());
        itemId = Argument(arguments, 0) as string;
        tableIndex = (int)Argument(arguments, 1);
        definition = GameDataTables.Instance.TryGetEntry(tableIndex, itemId);
        LoadIcon();
        Refresh();
        if (watchButton != null)
            watchButton.onClick += b => OnWatchPressed();
        if (priceTag != null)
        {
            priceTag.SetCost(new Cost(0, OfferFlows.ConfiguredAmount(PriceKey), string.Empty));
            priceTag.Purchased += OnPurchased;
            priceTag.Shortfall += OfferFlows.HandleShortfall;
        }
    }

    public void LoadIcon()
    {
        DefinitionEntry record = GameDataTables.Instance.TryGetEntry(0, itemId);
        if (icon != null && record != null)
            LocalizedSprite.LoadSpriteCollection(icon, IconPrefix + record.iconName, false);
    }

    public void Refresh()
    {
        if (definition == null)
            return;
        PlayerSaveData data = SaveManager.Data;
        bool owned = data.HasDefaultVariant(0, itemId) || data.IsItemUsable(0, itemId);
        bool available = OfferFlows.VideoAvailable;
        if (watchButton != null)
            watchButton.gameObject.SetActive(!owned && available);
        if (noVideoObject != null)
            noVideoObject.gameObject.SetActive(!owned && !available);
        // An item already owned says so in place of the offer it no longer has.
        if (owned && unlockedObject != null)
            unlockedObject.SetActive(true);
    }

    public void OnWatchPressed()
    {
        if (watchTrigger != null)
            watchTrigger.enabled = false;
        OfferFlows.RequestVideo(GrantItem, OnVideoFailed);
    }

    public void GrantItem()
    {
        // One video or purchase unlocks once, however often the result is reported.
        OfferFlows.DropVideoCallbacks();
        if (unlockedObject != null)
            unlockedObject.SetActive(true);
        OfferFlows.GrantItem(itemId);
        ShowFollowUp(new PopupKind24(ContentKind.FirstTableItem, itemId));
        Close(new EventPayload(new object[0]));
    }

    public void OnPurchased(PriceTag tag)
    {
        GrantItem();
    }

    public void OnVideoFailed()
    {
        if (unlockedObject != null)
            unlockedObject.SetActive(false);
        ShowFollowUp(new PopupKind23());
        Refresh();
    }

    static void ShowFollowUp(PopupDescriptor descriptor)
    {
        if (PopupManager.Instance != null)
            PopupManager.Instance.Show(descriptor);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        OfferFlows.DropVideoCallbacks();
        base.OnDestroy();
    }
}
