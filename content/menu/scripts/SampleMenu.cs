using OrvexEngine;

namespace Sample
{
    // The menu level ("Menu"): the game's main menu screen with four
    // buttons (riders, shop, settings and race), the title and the coins
    // held. Riders, shop and settings open their panels through the menu's
    // own buttons and the popup manager; race asks the game's launch panel
    // for the selected content's race. The menu sits behind the popups'
    // depth, so an open panel covers it and takes its touches.
    public sealed class SampleMenu : MonoBehaviour
    {
        public const float MenuDepth = 200f;
        TextMesh coins;

        public void Start()
        {
            var root = new GameObject("main menu");
            root.SetActive(false);
            root.transform.position = new Vector3(0f, 0f, MenuDepth);
            Transform layout = root.transform;
            SampleWidgets.Label("title", layout, SampleTexts.Get("menu_title"), 0f, 95f, 24, SampleWidgets.Gold);
            coins = SampleWidgets.Label("coins", layout, string.Empty, 0f, 68f, 14, Color.white);
            MainMenuScreen menu = root.AddComponent<MainMenuScreen>();
            menu.panelAButton = Button("riders", layout, "menu_riders", -75f, 20f, SampleWidgets.Plain);
            MenuButton shop = Button("shop", layout, "menu_shop", 75f, 20f, SampleWidgets.Gold);
            // The whole shop, from its first section.
            shop.onFire = b =>
            {
                ShopScreen.RequestCurrencySection(0);
                menu.OpenPanel(MainMenuPanel.Shop, true);
            };
            menu.optionsButton = Button("settings", layout, "menu_settings", -75f, -30f, SampleWidgets.Plain);
            MenuButton race = Button("race", layout, "menu_race", 75f, -30f, SampleWidgets.Go);
            race.onFire = b => EventBus.Broadcast(RaceLaunchPanel.LaunchRequestEvent, string.Empty);
            SampleTwoPlayers.AddEntry(layout, 0f, -80f);
            SampleMissions.AddEntry(layout, -118f, -80f);
            SampleDailyBonusPanel.AddEntry(layout, 118f, -80f);
            SampleMap.AddEntry(layout, -122f, 95f);
            root.SetActive(true);
            new GameObject("race launch").AddComponent<RaceLaunchPanel>();
            menu.Show();
            Debug.Log(SampleBoot.Prefix + " menu shown in frame " + Time.frameCount + ", " + SaveManager.Data.counterA + " coins, rider " +
                      SaveManager.Data.GetSelectedItemId(0) + ", music " + SaveManager.Options.OptionA);
        }

        static MenuButton Button(string name, Transform parent, string key, float x, float y, Color colour)
        {
            return SampleWidgets.Button(name, parent, SampleTexts.Get(key), x, y, 130f, 36f, colour);
        }

        public void Update()
        {
            if (coins != null)
                SampleWidgets.SetText(coins, SampleTexts.Format("menu_coins", SaveManager.Data.counterA), 0f, 68f);
        }
    }
}
