using OrvexEngine;

namespace Sample
{
    // The menu level ("Menu"): its navigator shows the game's main menu
    // ("Menus/Screens/MainMenu", its race button the game's launch button)
    // first, and again when the player comes back from a screen that
    // replaced it. What the sample gives each menu shown: the shop button
    // opens the whole shop from its first section and each button's press
    // plays its click.
    public sealed class SampleMenu : MonoBehaviour
    {
        public void Awake()
        {
            EventBus.AddListener(MainMenuScreen.ScreenShownEvent, this, OnScreenShown);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        void OnScreenShown(EventPayload payload)
        {
            if (!payload.Is<string>(1) || payload.Get<string>(1) != MainMenuScreen.ScreenName)
                return;
            var menu = FindObjectOfType(typeof(MainMenuScreen)) as MainMenuScreen;
            if (menu == null)
                return;
            Transform layout = menu.transform;
            Fire(layout, "shop", b =>
            {
                ShopScreen.RequestCurrencySection(0);
                menu.OpenPanel(MainMenuPanel.Shop, true);
            });
            LinkClicks(layout);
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
