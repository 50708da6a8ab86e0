using OrvexEngine;

namespace Game.Tests
{
    // The rider screen of the main screens scene: five riders on a carousel
    // along the bottom of the screen, "ann" owned and selected, "cid" sold
    // for 100 coins of the 150 held; its buy button sits top right.
    public sealed partial class MainScreensSceneDriver
    {
        static readonly string[] Riders = { "ann", "bob", "cid", "dan", "eve" };
        readonly TestRiderScreenServices riderServices = new TestRiderScreenServices();

        void BuildRiderScreen()
        {
            ReadRiderTables();
            riderServices.prices["cid/" + PlayerSaveData.DefaultVariantId] = new Cost(100, 0, "coins");
            RiderScreenServices.Current = riderServices;
            SaveManager.Data.AddItemVariant(0, "ann", PlayerSaveData.DefaultVariantId, true, true, false);
            SaveManager.Data.SetSelectedItemId(0, "ann");
            SaveManager.Data.counterA = 150;

            var root = new GameObject("rider screen");
            root.SetActive(false);
            RiderSelectScreen screen = root.AddComponent<RiderSelectScreen>();
            screen.carousel = Carousel(root.transform);
            screen.selectedMarker = Part("selected", root.transform);
            screen.selectButton = Part("select", root.transform).AddComponent<MenuButton>();
            screen.buyButton = BuyButton(root.transform);
            screen.buyGroup = screen.buyButton.gameObject;
            screen.Setup(new object[] { null, null });
            screen.carousel.onCurrentChanged += p => Log("carousel at " + p + " in frame " + Time.frameCount);
            root.SetActive(true);
            ListenToRiders();
        }

        static void ReadRiderTables()
        {
            var riders = new System.Text.StringBuilder();
            var tables = new TestDataTables();
            foreach (string rider in Riders)
            {
                riders.Append(riders.Length > 0 ? ", " : string.Empty);
                riders.Append("\"" + rider + "\": {\"name\": \"" + rider + "_name\", \"variants\": {\"default\": \"" + rider + "_d\"}}");
                tables.Add(0, rider, false);
            }
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey, "{\"tables\": [{" + riders + "}]}");
            FoundationServices.DataTables = tables;
        }

        static ItemCarousel Carousel(Transform parent)
        {
            var holder = Part("carousel", parent);
            holder.transform.position = new Vector3(0f, -80f, 0f);
            ItemCarousel carousel = holder.AddComponent<ItemCarousel>();
            carousel.spacing = 100f;
            carousel.maxOffset = 150f;
            carousel.snap = true;
            carousel.activeAround = 9;
            carousel.SetTouchArea(0f, 0f, 320f, 80f);
            foreach (string rider in Riders)
                carousel.AddItem(new GameObject(rider).transform, rider);
            return carousel;
        }

        // A tap fires the menu button, which clicks the price tag's button.
        static PurchaseButton BuyButton(Transform parent)
        {
            MenuButton tap = Button("buy", parent, 100f, 80f);
            ClickButton click = tap.gameObject.AddComponent<ClickButton>();
            tap.onFire = b => click.Click();
            PurchaseButton buy = tap.gameObject.AddComponent<PurchaseButton>();
            buy.button = click;
            return buy;
        }

        void ListenToRiders()
        {
            riderServices.loadFrames = 3;
            EventBus.AddListener(RiderSelectScreen.BrowsedRiderChangedEvent, this, p => Log("browsed " + p.Get<string>(0)));
            EventBus.AddListener(RiderSelectScreen.RiderUnlockedEvent, this,
                                 p => Log("granted " + p.Get<string>(0) + " holding " + SaveManager.Data.counterA + " coins"));
        }

        int loadsLogged;

        public void Update()
        {
            for (; loadsLogged < riderServices.loads.Count; ++loadsLogged)
                Log("load " + riderServices.loads[loadsLogged]);
        }

        public void LateUpdate()
        {
            LogStoredOption();
            if (boughtLogged || !SaveManager.Data.HasDefaultVariant(0, "cid"))
                return;
            boughtLogged = true;
            Log("bought cid, " + SaveManager.Data.counterA + " coins left, selected " + SaveManager.Data.GetSelectedItemId(0));
        }

        bool boughtLogged;
    }
}
