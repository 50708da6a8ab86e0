// The shop as the upgrade panel uses it: the purchase of an item's next
// level, the cost of a level, and the shop screen's own handler for the
// upgrade button.
public interface IUpgradeShop
{
    System.Collections.IEnumerator Purchase(int category, string id);
    int LevelCost(int category, string id, int level);
    System.Action<ClickButton> PurchaseHandler { get; }
}
