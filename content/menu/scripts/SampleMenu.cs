using OrvexEngine;

namespace Sample
{
    // The menu level ("Menu"): its navigator shows the game's main menu
    // first, and again when the player comes back from a screen that
    // replaced it; the sample logs each show.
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
            Debug.Log(SampleBoot.Prefix + " menu shown in frame " + Time.frameCount + ", " + SaveManager.Data.counterA + " coins, rider " +
                      SaveManager.Data.GetSelectedItemId(0) + ", music " + SaveManager.Options.OptionA);
        }
    }
}
