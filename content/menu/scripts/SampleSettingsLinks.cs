using OrvexEngine;

namespace Sample
{
    // Beside the game's settings screen on "Popups/Settings": joins its
    // buttons' presses to the screen's own handlers, which the data cannot
    // hold, and logs the screen's connection-failed event for the tests.
    public sealed class SampleSettingsLinks : MonoBehaviour
    {
        public SettingsScreen screen;
        public MenuButton facebookButton;
        public MenuButton websiteButton;
        public MenuButton privacyButton;
        public MenuButton resetButton;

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
            EventBus.AddListener(SettingsScreen.ConnectionFailedEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " settings connection failed frame " + Time.frameCount));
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
