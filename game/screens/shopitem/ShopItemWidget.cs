using System.Globalization;
using OrvexEngine;

// One row of the shop, placed by its prefab: the item's name, its price and
// the level bought so far, the purchase button that sells it and the tap
// that asks to buy. The shop's layout steps down by its height.
public class ShopItemWidget : MonoBehaviour
{
    public const string NameKeyPrefix = "shop_";
    public const string LevelKey = "shop_level";
    public const string LevelPlaceholder = "level";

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

    // The level (or units) the player holds; nothing while none is held.
    public void ShowLevel()
    {
        if (levelText == null || itemId == null)
            return;
        var counted = new CountedItemTable(SaveManager.Data.countedEntries);
        int held = counted.GetCount(itemId) + counted.GetSecond(itemId);
        levelText.Key = held <= 0 ? string.Empty : LocalizationStringTable.Instance.GetStringWithReplacements(LevelKey,
            new System.Collections.Generic.Dictionary<string, string> { { LevelPlaceholder, held.ToString(CultureInfo.InvariantCulture) } });
    }
}
