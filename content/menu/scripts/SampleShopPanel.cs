using OrvexEngine;

namespace Sample
{
    // Lays the shop out on its popup for the game's shop screen beside it:
    // the frame, the title, one list that every section's items go to (the
    // screen places them from the anchor down) and close.
    public sealed class SampleShopPanel : MonoBehaviour
    {
        public void Awake()
        {
            ShopScreen shop = GetComponent<ShopScreen>();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 280f, 230f, SampleWidgets.Panel);
            SampleWidgets.Label("title", frame, SampleTexts.Get("shop_title"), 0f, 97f, 18, SampleWidgets.Gold);
            Transform items = SampleWidgets.Part("items", frame, 0f, 0f).transform;
            shop.currencyContainer = items;
            shop.premiumContainer = items;
            shop.boosterContainer = items;
            shop.offerContainer = items;
            shop.sectionAnchor = SampleWidgets.Part("anchor", frame, 0f, 60f).transform;
            shop.itemHeight = 34f;
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 0f, -88f, 100f, 26f,
                                                    SampleWidgets.Muted);
            close.onFire = b => shop.Close(SamplePanel.Result(MenuPanel.CancelResult));
            Debug.Log(SampleBoot.Prefix + " panel shop opened");
        }
    }
}
