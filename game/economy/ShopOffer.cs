using System.Collections.Generic;

// An offer of the shop: its section group, whether it is on, the price it is
// bought with and the riders it contains.
public sealed class ShopOffer
{
    public string id;
    public string group = string.Empty;
    public bool enabled = true;
    public string priceId = string.Empty;
    public List<string> riderIds = new List<string>();
}
