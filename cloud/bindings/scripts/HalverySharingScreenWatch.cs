using OrvexEngine;

// Enables the sharing screen's drawing while the screen or its banner is
// shown, and disables it (no GUI pass of its own) otherwise.
public class HalverySharingScreenWatch : MonoBehaviour
{
    public HalverySharingScreen screen;

    void Update()
    {
        if (screen == null)
            return;
        bool shown = HalverySharingScreen.ScreenShown();
        if (screen.enabled != shown)
            screen.enabled = shown;
    }
}
