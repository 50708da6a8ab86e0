using System;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// One row of the shop list for an upgradable item: title, description and
// icon, the upgrade level as a row of slots, the units held, and two
// purchase buttons (next level, one unit). Tapping the row selects it: the
// list controller hears of it through onSelected, every row through
// RowSelectedEvent.
public class UpgradeShopRow : MonoBehaviour
{
    public const string TitleKeyFormat = "shop_{0}_title";
    public const string DescriptionKeyFormat = "shop_{0}_description";
    public const string SelectedSprite = "row_selected";
    public const string NormalSprite = "row_normal";
    // Payload: the id of the selected row's item.
    public const string RowSelectedEvent = "UpgradeRowSelected";
    // Payload: whether rows may be selected.
    public const string RowsSelectableEvent = "UpgradeRowsSelectable";

    public ToolkitSprite highlight;
    public TextLabel titleText;
    public TextLabel descriptionText;
    public ToolkitSprite icon;
    public List<GameObject> levelSlotsEmpty = new List<GameObject>();
    public List<GameObject> levelSlotsFilled = new List<GameObject>();
    public TextLabel unitCountText;
    public PurchaseButton upgradeButton;
    public PurchaseButton unitButton;
    public UIItem rowButton;
    public Action<string> onSelected;
    public string itemId;
    public bool selectable = true;
    public float rowSpacing;
    // What the highlight shows (the sprite may lack a collection in tests).
    public bool highlighted;
    string namedMissingIcon;

    public float RowSpacing
    {
        get { return rowSpacing; }
    }

    public string ItemId
    {
        get { return itemId; }
    }

    public void Setup(ShopEntry entry)
    {
        itemId = entry.id;
        LocalizationStringTable texts = LocalizationStringTable.Instance;
        if (titleText != null)
            titleText.Text = texts.GetString(string.Format(CultureInfo.InvariantCulture, TitleKeyFormat, entry.nameKey));
        if (descriptionText != null)
            descriptionText.Text = texts.GetString(string.Format(CultureInfo.InvariantCulture, DescriptionKeyFormat, entry.nameKey));
        if (icon != null)
            ShowIcon(ShopServices.ItemIconName(itemId));
        WireButton(upgradeButton, ShopPurchasableManager.Instance.OnUpgradePurchased);
        WireButton(unitButton, ShopPurchasableManager.Instance.OnUnitPurchased);
        Refresh();
        EventBus.RemoveListenersOf(this);
        EventBus.AddListener(CountedItemTable.CountedItemEvent, this, OnCountedItemChanged);
        EventBus.AddListener(ShopPurchasableManager.UnitsChangedEvent, this, OnCountedItemChanged);
        EventBus.AddListener(RowSelectedEvent, this, OnRowSelected);
        EventBus.AddListener(RowsSelectableEvent, this, OnRowsSelectable);
        SetSelectable(true);
    }

    // A missing icon leaves the row without one; it is named once per row.
    void ShowIcon(string name)
    {
        if (icon.SetSprite(name) || name == namedMissingIcon)
            return;
        namedMissingIcon = name;
        Debug.LogError("UpgradeShopRow: no icon " + name + " for " + itemId);
    }

    void WireButton(PurchaseButton button, Action<PriceTag> purchased)
    {
        if (button == null)
            return;
        button.itemId = itemId;
        // A second Setup must not grant twice for one payment.
        button.Purchased -= purchased;
        button.Purchased += purchased;
        button.Shortfall -= HandleShortfall;
        button.Shortfall += HandleShortfall;
    }

    static void HandleShortfall(PriceTag tag, bool secondShort)
    {
        StorePurchaseFlow.Current.Begin(tag, secondShort);
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void Refresh()
    {
        int level = new CountedItemTable(SaveManager.Data.countedEntries).GetCount(itemId);
        int levels = levelSlotsEmpty.Count;
        int units = new CountedItemTable(SaveManager.Data.countedEntries).GetSecond(itemId);
        if (upgradeButton != null)
        {
            upgradeButton.gameObject.SetActive(level < levels);
            if (level < levels)
                upgradeButton.SetCost(PriceCatalogue.Instance.GetLevelCost(itemId, level + 1));
        }
        if (unitButton != null)
        {
            unitButton.gameObject.SetActive(true);
            unitButton.SetCost(PriceCatalogue.Instance.GetUnitCost(itemId));
        }
        SlotIcons.Show(levelSlotsFilled, levelSlotsEmpty, level, levels, false);
        if (unitCountText != null)
            unitCountText.Text = PlayerNumbers.Whole(units);
    }

    public void OnRowTapped(UIItem item)
    {
        if (!selectable || onSelected == null)
            return;
        onSelected(itemId);
        EventBus.Broadcast(RowSelectedEvent, itemId);
    }

    void OnCountedItemChanged(EventPayload payload)
    {
        if (payload.Is<string>(0) && payload.Get<string>(0) == itemId)
            Refresh();
    }

    void OnRowSelected(EventPayload payload)
    {
        ShowHighlight(selectable && payload.Is<string>(0) && payload.Get<string>(0) == itemId);
    }

    void OnRowsSelectable(EventPayload payload)
    {
        SetSelectable(payload.Is<bool>(0) && payload.Get<bool>(0));
    }

    void SetSelectable(bool value)
    {
        selectable = value;
        if (rowButton != null)
        {
            rowButton.enabled = value;
            rowButton.onClick = value ? (Action<UIItem>)OnRowTapped : null;
        }
        if (!value)
            ShowHighlight(false);
    }

    void ShowHighlight(bool selected)
    {
        highlighted = selected;
        if (highlight != null)
            highlight.SetSprite(selected ? SelectedSprite : NormalSprite);
    }
}
