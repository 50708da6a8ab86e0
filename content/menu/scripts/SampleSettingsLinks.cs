using OrvexEngine;

namespace Sample
{
    // Beside the game's settings screen on "Popups/Settings": joins its
    // buttons' presses to the screen's own handlers, which the data cannot
    // hold, sets its tile set's row up for the tile set it names (no list of
    // the game's fills it here), and logs the screen's connection-failed
    // event and the row's state for the tests.
    public sealed class SampleSettingsLinks : MonoBehaviour
    {
        public SettingsScreen screen;
        public MenuButton facebookButton;
        public MenuButton websiteButton;
        public MenuButton privacyButton;
        public MenuButton resetButton;
        public TilesetOptionItem tilesetItem;
        public string tileset = string.Empty;
        bool rowLogged;

        public void Start()
        {
            if (screen == null)
            {
                Debug.LogError(SampleBoot.Prefix + " " + name + " has no settings screen to join");
                return;
            }
            Join(facebookButton, "facebook", screen.OnFacebookToggle);
            Join(websiteButton, "website", screen.OnWebsiteLink);
            Join(privacyButton, "privacy", screen.OnPrivacyLink);
            Join(resetButton, "reset", screen.OnResetButton);
            if (tilesetItem != null)
                tilesetItem.Setup(tileset);
            else
                Debug.LogError(SampleBoot.Prefix + " the settings screen has no tile set row");
            EventBus.AddListener(SettingsScreen.ConnectionFailedEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " settings connection failed frame " + Time.frameCount));
        }

        // Once the row shows a state (its bundle there), which one.
        public void Update()
        {
            if (rowLogged || tilesetItem == null)
                return;
            bool selected = tilesetItem.selectedState != null && tilesetItem.selectedState.activeSelf;
            bool selectable = tilesetItem.selectableState != null && tilesetItem.selectableState.activeSelf;
            if (!selected && !selectable)
                return;
            rowLogged = true;
            Debug.Log(SampleBoot.Prefix + " settings tile set " + tileset + (selected ? " selected" : " selectable")
                + " frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        void Join(MenuButton button, string what, System.Action<UIItem> handler)
        {
            if (button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the settings screen has no " + what + " button");
                return;
            }
            UIItem item = button.GetComponent<UIItem>();
            button.onFire = b => handler(item);
        }
    }
}
