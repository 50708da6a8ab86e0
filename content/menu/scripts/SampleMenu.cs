using OrvexEngine;

namespace Sample
{
    // The menu level ("Menu"): its first screen, the game's main menu of the
    // prefab "Menus/Screens/MainMenu" (its race button is the game's launch
    // button), and what the sample gives it: the shop button opens the whole
    // shop from its first section, each button's press plays its click, and
    // the entries of the sample's other screens (two players, missions, daily
    // bonus, map) join the menu. The menu sits behind the popups' depth, so
    // an open panel covers it and takes its touches.
    public sealed class SampleMenu : MonoBehaviour
    {
        public const string MenuPrefab = "Menus/Screens/MainMenu";
        // In front of the level's camera, behind the popups' depth.
        public const float MenuDepth = 200f;

        public void Start()
        {
            var prefab = Resources.Load(MenuPrefab) as GameObject;
            if (prefab == null)
            {
                Debug.LogError(SampleBoot.Prefix + " no main menu at " + MenuPrefab);
                return;
            }
            var made = (GameObject)Instantiate(prefab, new Vector3(0f, 0f, MenuDepth), Quaternion.identity);
            made.name = prefab.name;
            MainMenuScreen menu = made.GetComponent<MainMenuScreen>();
            Transform layout = made.transform;
            Fire(layout, "shop", b =>
            {
                ShopScreen.RequestCurrencySection(0);
                menu.OpenPanel(MainMenuPanel.Shop, true);
            });
            LinkClicks(layout);
            menu.Show();
            Debug.Log(SampleBoot.Prefix + " menu shown in frame " + Time.frameCount + ", " + SaveManager.Data.counterA + " coins, rider " +
                      SaveManager.Data.GetSelectedItemId(0) + ", music " + SaveManager.Options.OptionA);
        }

        static void Fire(Transform layout, string name, System.Action<MenuButton> handler)
        {
            Transform button = layout.Find(name);
            MenuButton fired = button != null ? button.GetComponent<MenuButton>() : null;
            if (fired == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the main menu has no " + name + " button");
                return;
            }
            fired.onFire = handler;
        }

        // The prefab's buttons carry their click (a ClickButton the sound
        // director knows by its cue); a press fires it.
        static void LinkClicks(Transform layout)
        {
            foreach (MenuButton button in layout.GetComponentsInChildren<MenuButton>(true))
            {
                var click = button.GetComponent<ClickButton>();
                if (click != null && button.onFireLinked == null)
                    button.onFireLinked = b => click.Click();
            }
        }
    }
}
