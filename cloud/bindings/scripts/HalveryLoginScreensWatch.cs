using OrvexEngine;

// Enables the account screens' drawing while one of them (or the age
// prompt) is on the screen and disables it after, so no GUI pass runs for
// them otherwise.
public class HalveryLoginScreensWatch : MonoBehaviour
{
    public HalveryLoginScreens screens;

    void Update()
    {
        if (screens == null)
            return;
        bool shown = HalveryLoginScreens.ScreenShown();
        if (screens.enabled != shown)
            screens.enabled = shown;
    }
}
