using OrvexEngine;

// What the menu parts here ask of the screen that owns them. The menu screens
// implement it; a component finds its screen with GetComponent(typeof(IMenuScreen)).
public interface IMenuScreen
{
    GameObject gameObject { get; }
    // The screen's carousel; the carousel sets it at its start.
    ItemCarousel Carousel { get; set; }
    bool IsActive { get; }
    // Codes below 100 go to the menu controller, others start the screen's
    // own routine of that command's name.
    void SendCommand(int command, object argument);
    void Show();
    void Appear();
    // Plays the outro and returns the routine that deactivates the screen
    // when it has played; null while the screen is inactive.
    Coroutine Hide();
    // Gives the touch gate back the value the screen saved, when it changed it.
    void RestoreInputGate();
}
