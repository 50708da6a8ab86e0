using OrvexEngine;

namespace Sample
{
    // Beside the game's shop item panel on the shop's promotion: sets the
    // panel up for the item it names, which the game's promotion request
    // cannot carry (it has no arguments); which item the promotion shows is
    // the sample's choice. A rider the player already owns is nothing new to
    // promote, so the promotion closes at once instead. Logs the item set up
    // or passed over, for the tests.
    public sealed class SampleShopItem : MonoBehaviour
    {
        public ShopItemSubPanel panel;
        public string itemId = string.Empty;

        public void Start()
        {
            if (panel == null)
                return;
            if (SaveManager.Data.HasDefaultVariant(0, itemId))
            {
                Debug.Log(SampleBoot.Prefix + " shop item " + itemId + " owned, not promoted");
                panel.Close(new EventPayload(new object[] { MenuPanel.AcceptResult }));
                return;
            }
            panel.SetupItem(itemId);
            Debug.Log(SampleBoot.Prefix + " shop item " + itemId + " set up");
        }
    }
}
