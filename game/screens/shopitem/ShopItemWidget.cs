using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// One row of the shop, placed by its prefab: the item's name, its price and
// the level bought so far, the purchase button that sells it and the tap
// that asks to buy. The shop's layout steps down by its height.
public class ShopItemWidget : MonoBehaviour
{
    public const string NameKeyPrefix = "shop_";
    public const string LevelKey = "shop_level";
    public const string UnitsKey = "shop_units";
    public const string CountPlaceholder = "count";

    public LocalizedTextMesh nameText;
    public LocalizedTextMesh priceText;
    public LocalizedTextMesh levelText;
    public PurchaseButton purchaseButton;
    public MenuButton rowButton;
    public float height = 1f;
    public string itemId;
    // Raised by the row's tap with this row.
    public System.Action<ShopItemWidget> tapped;

    public static string DisplayName(string id)
    {
        return LocalizationStringTable.Instance.GetString(NameKeyPrefix + id);
    }

    // Shows the item and its price; the purchase button learns both.
    public void Bind(string id, Cost price)
    {
        itemId = id;
        if (nameText != null)
            nameText.Key = DisplayName(id);
        if (purchaseButton != null)
        {
            purchaseButton.itemId = id;
            purchaseButton.SetCost(price);
        }
        if (priceText != null)
            priceText.Key = price != null ? price.firstAmount.ToString(CultureInfo.InvariantCulture) : "-";
        if (rowButton != null)
            rowButton.onFire = b => OnTapped();
        ShowLevel();
    }

    void OnTapped()
    {
        if (tapped != null)
            tapped(this);
    }

    // The level bought of an upgrade, else the units held; nothing while
    // none is held.
    public void ShowLevel()
    {
        if (levelText == null || itemId == null)
            return;
        var counted = new CountedItemTable(SaveManager.Data.countedEntries);
        int level = counted.GetCount(itemId);
        int units = counted.GetSecond(itemId);
        string key = level > 0 ? LevelKey : UnitsKey;
        int shown = level > 0 ? level : units;
        levelText.Key = shown <= 0 ? string.Empty : LocalizationStringTable.Instance.GetStringWithReplacements(key,
            new Dictionary<string, string> { { CountPlaceholder, PlayerNumbers.Whole(shown) } });
    }
}
