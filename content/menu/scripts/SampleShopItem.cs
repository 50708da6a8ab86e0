using OrvexEngine;

namespace Sample
{
    // Beside the game's shop item panel on the shop's promotion: sets the
    // panel up for the item it names, which the game's promotion request
    // cannot carry (it has no arguments); which item the promotion shows is
    // the sample's choice. Logs the item set up, for the tests.
    public sealed class SampleShopItem : MonoBehaviour
    {
        public ShopItemSubPanel panel;
        public string itemId = string.Empty;

        public void Start()
        {
            if (panel == null)
                return;
            panel.SetupItem(itemId);
            Debug.Log(SampleBoot.Prefix + " shop item " + itemId + " set up");
        }
    }
}
