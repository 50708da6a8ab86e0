// A price tag that buys one shop item: its handlers learn which item from
// itemId (the tag's key is the price's own key).
public class PurchaseButton : PriceTag
{
    public string itemId;
}
