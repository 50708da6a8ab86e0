using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Lays out the game's continue panel on its prefab: the countdown and
    // its bar, the price of a continue (its button pays), the player's
    // second currency, the button that declines, and the panel itself,
    // which a tap hurries. The race's own box,
    // colour and font draw it; the game's panel does the rest.
    public sealed class SampleContinueLayout : MonoBehaviour
    {
        public Mesh box;
        public Material colour;
        public Font font;
        // The sample's continue prices, for a player whose preferences hold none.
        public TextAsset continuePrices;

        readonly List<KeyValuePair<TextLabel, TextMesh>> labels = new List<KeyValuePair<TextLabel, TextMesh>>();

        public void Awake()
        {
            if (continuePrices != null && string.IsNullOrEmpty(GameUtility.GetPrefString(PriceCatalogue.ContinuePricesKey)))
            {
                GameUtility.SetPrefString(PriceCatalogue.ContinuePricesKey, continuePrices.text);
                PriceCatalogue.Instance.SetContinuePrices(null);
            }
            ContinuePanel panel = GetComponent<ContinuePanel>();
            var widgets = new SampleRaceWidgets(box, colour, font);
            Transform frame = transform;
            // A tap on the panel outside its buttons hurries the countdown.
            GameObject backing = widgets.Box("backing", frame, 0f, 0f, 240f, 130f, SampleRaceWidgets.Backing, 4f);
            backing.AddComponent<BoxCollider>();
            panel.hurryButton = Clickable(backing.AddComponent<UIItem>());
            widgets.Label("title", frame, "Continue?", -105f, 42f, 18, SampleRaceWidgets.Gold);
            panel.countdownText = Linked(widgets, frame, "countdown", 85f, 42f, 18, Color.white);
            GameObject bar = widgets.Box("countdown bar", frame, 0f, 20f, panel.barMaxWidth, 6f, SampleRaceWidgets.Gold, 3f);
            panel.countdownBar = bar.AddComponent<SlicedSprite>();
            panel.countdownBar.height = 6f;

            widgets.Label("balance", frame, "Gems", -105f, 2f, 12, Color.white);
            panel.balanceText = Linked(widgets, frame, "balance value", -60f, 2f, 12, Color.white);

            GameObject purchase = new GameObject("purchase");
            purchase.transform.parent = frame;
            // The game's panel centres it when no video is offered.
            purchase.transform.localPosition = new Vector3(-55f, -24f, 0f);
            panel.purchaseGroup = purchase;
            UIItem pay = widgets.Button("pay", purchase.transform, "Go on", 0f, 0f, 110f, 28f, SampleRaceWidgets.Go);
            PriceTag price = pay.gameObject.AddComponent<PriceTag>();
            price.button = Clickable(pay);
            price.priceLabel = Linked(widgets, pay.transform, "price", 25f, 0f, 14, SampleRaceWidgets.Gold);
            panel.priceTag = price;

            UIItem decline = widgets.Button("decline", frame, "No thanks", 0f, -52f, 110f, 20f, SampleRaceWidgets.Plain);
            panel.declineButton = Clickable(decline);
        }

        static ClickButton Clickable(UIItem item)
        {
            ClickButton button = item.gameObject.AddComponent<ClickButton>();
            item.onClick = clicked => button.Click();
            return button;
        }

        // The game's label, drawn by a text mesh beside it.
        TextLabel Linked(SampleRaceWidgets widgets, Transform parent, string name, float x, float y, int size, Color tint)
        {
            TextMesh mesh = widgets.Label(name, parent, string.Empty, x, y, size, tint);
            TextLabel label = mesh.gameObject.AddComponent<TextLabel>();
            labels.Add(new KeyValuePair<TextLabel, TextMesh>(label, mesh));
            return label;
        }

        public void Start()
        {
            Debug.Log(SampleRaceScreens.Prefix + " continue panel shown frame " + Time.frameCount + " price " +
                      GetComponent<ContinuePanel>().priceTag.priceLabel.Text);
        }

        // The panel writes its labels' texts; their meshes follow.
        public void Update()
        {
            foreach (KeyValuePair<TextLabel, TextMesh> link in labels)
                if (link.Value.text != link.Key.text)
                    link.Value.text = link.Key.text;
        }

        public void OnDestroy()
        {
            ContinuePanel panel = GetComponent<ContinuePanel>();
            if (panel == null || !(panel.accepted || panel.dismissed))
                return;
            string outcome = panel.accepted ? "continued" : "declined";
            Debug.Log(SampleRaceScreens.Prefix + " continue panel " + outcome + " frame " + Time.frameCount);
        }
    }
}
