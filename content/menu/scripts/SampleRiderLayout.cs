using OrvexEngine;

namespace Sample
{
    // Lays the rider selection out on its popup, before the game's rider
    // screen beside it sets itself up: the riders of the game data on a
    // carousel (an empty place each: the model on the screen's turntable
    // above it shows the rider), the shown rider's name, the selected
    // mark or the select button for an owned rider, the price tag's buy
    // button with its price for one on sale, and close.
    public sealed class SampleRiderLayout : MonoBehaviour
    {
        public static readonly string[] Riders = { "rider_default", "rider_bolt", "rider_mika" };
        public const float CarouselY = 30f;

        public void Awake()
        {
            RiderSelectScreen screen = GetComponent<RiderSelectScreen>();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 300f, 230f, SampleWidgets.Panel);
            SampleWidgets.Label("title", frame, SampleTexts.Get("riders_title"), 0f, 97f, 18, SampleWidgets.Gold);
            screen.carousel = Carousel(frame);
            screen.nameText = Name(frame);
            screen.selectedMarker = SampleWidgets.Label("selected", frame, SampleTexts.Get("riders_selected"), 0f, -50f, 14,
                                                        SampleWidgets.Gold).gameObject;
            screen.selectButton = SampleWidgets.Button("select", frame, SampleTexts.Get("menu_select"), 0f, -50f, 110f, 28f,
                                                       SampleWidgets.Go);
            screen.buyButton = BuyButton(frame);
            screen.buyGroup = screen.buyButton.gameObject;
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 0f, -88f, 100f, 26f,
                                                    SampleWidgets.Muted);
            close.onFire = b => screen.Close(SamplePanel.Result(MenuPanel.CancelResult));
            screen.carousel.onCurrentChanged += p => Debug.Log(SampleBoot.Prefix + " rider shown " + p);
            Debug.Log(SampleBoot.Prefix + " panel riders opened");
        }

        static ItemCarousel Carousel(Transform frame)
        {
            GameObject holder = SampleWidgets.Part("carousel", frame, 0f, CarouselY);
            ItemCarousel carousel = holder.AddComponent<ItemCarousel>();
            carousel.spacing = 90f;
            carousel.maxOffset = 100f;
            carousel.snap = true;
            carousel.activeAround = 9;
            // Flat: a card further out would sink behind the backdrop.
            carousel.depthPerUnit = 0f;
            // The band the cards sit in, around the carousel.
            carousel.SetTouchArea(0f, 0f, 300f, 64f);
            for (int i = 0; i < Riders.Length; ++i)
            {
                GameObject place = SampleWidgets.Part(Riders[i], holder.transform, 0f, 0f);
                carousel.AddItem(place.transform, Riders[i]);
            }
            return carousel;
        }

        static LocalizedTextMesh Name(Transform frame)
        {
            TextMesh label = SampleWidgets.Label("name", frame, string.Empty, 0f, -15f, 16, Color.white);
            LocalizedTextMesh name = label.gameObject.AddComponent<LocalizedTextMesh>();
            name.textMesh = label;
            return name;
        }

        // A tap fires the menu button, which clicks the price tag's button;
        // the tag's price label writes the button's text.
        static PurchaseButton BuyButton(Transform frame)
        {
            MenuButton tap = SampleWidgets.Button("buy", frame, string.Empty, 0f, -50f, 130f, 28f, SampleWidgets.Gold);
            ClickButton click = tap.gameObject.AddComponent<ClickButton>();
            tap.onFire = b => click.Click();
            PurchaseButton buy = tap.gameObject.AddComponent<PurchaseButton>();
            buy.button = click;
            TextMesh shown = tap.GetComponentInChildren<TextMesh>();
            buy.priceLabel = shown.gameObject.AddComponent<TextLabel>();
            buy.priceLabel.changed = price => SampleWidgets.SetText(shown, SampleTexts.Format("riders_buy", price.text), 0f, 0f);
            return buy;
        }
    }
}
