using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // One row of the shop (its prefab "Shop/ShopItem", named by the screen
    // after the item it shows): the item's name and its price.
    public sealed class SampleShopItem : MonoBehaviour
    {
        public void Start()
        {
            string id = gameObject.name;
            SampleWidgets.Box("row", transform, 0f, 0f, 240f, 30f, SampleWidgets.Plain, 1f);
            SampleWidgets.Label("name", transform, SampleTexts.Get("shop_" + id), -40f, 0f, 13, Color.white);
            Cost price = PriceCatalogue.Instance.FindCost(id);
            string shown = price != null ? price.firstAmount.ToString(CultureInfo.InvariantCulture) : "-";
            SampleWidgets.Label("price", transform, shown, 85f, 0f, 13, SampleWidgets.Gold);
            Debug.Log(SampleBoot.Prefix + " shop item " + id + " " + shown);
        }
    }
}
