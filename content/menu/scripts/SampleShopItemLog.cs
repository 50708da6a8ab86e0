using OrvexEngine;

namespace Sample
{
    // Beside the game's shop item panel on the shop's promotion: logs, once
    // the panel has started, the item it set up or passed over as owned, for
    // the tests.
    public sealed class SampleShopItemLog : MonoBehaviour
    {
        public ShopItemSubPanel panel;
        bool logged;

        public void LateUpdate()
        {
            if (logged || panel == null)
                return;
            logged = true;
            if (panel.accepted)
                Debug.Log(SampleBoot.Prefix + " shop item " + panel.promotedItemId + " owned, not promoted");
            else if (panel.action != null)
                Debug.Log(SampleBoot.Prefix + " shop item " + panel.action.itemId + " set up");
        }
    }
}
