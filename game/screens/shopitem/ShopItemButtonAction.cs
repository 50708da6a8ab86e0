using OrvexEngine;

// The click of a shop item's button: opens the item's popup on its panel.
// Each press starts a new popup; the pressed button plays no part.
public sealed class ShopItemButtonAction
{
    public readonly string itemId;
    public readonly ShopItemSubPanel panel;

    public ShopItemButtonAction(string itemId, ShopItemSubPanel panel)
    {
        this.itemId = itemId;
        this.panel = panel;
    }

    public void Invoke(UIItem button)
    {
        if (panel != null)
            panel.StartCoroutine(panel.ShowItemPopup(itemId));
    }
}
