using System;
using OrvexEngine;

// The cloud draws its account screens, its sharing screen and its video ads
// itself, over the game; while one is up the game beneath hears no touches
// and no keys: presses under way are cancelled, the menu's touch gate is
// closed, and the player input reads nothing. Once the last one goes, the
// input and the gate come back as they were.
public sealed class CloudScreensInputHold : MonoBehaviour
{
    public static Func<bool> CloudScreenShown =
        () => HalveryLoginScreens.Showing || HalverySharingScreen.Showing || HalveryAdsVideoScreen.Showing;

    IPlayerInputSource held;
    bool menuTouches;

    public bool Holding
    {
        get { return held != null; }
    }

    public void Update()
    {
        bool hold = CloudScreenShown();
        if (hold && held == null)
        {
            held = PlayerInput.Source;
            PlayerInput.Source = new Untouched(held);
            menuTouches = TouchQuery.TouchEnabled;
            MenuControllerServices.CancelCurrentPresses();
            MenuControllerServices.SetInputEnabled(false);
        }
        else if (!hold && held != null)
        {
            Release();
        }
    }

    // A hold never outlives its object: the game's input would stay deaf.
    public void OnDestroy()
    {
        if (held != null)
            Release();
    }

    void Release()
    {
        PlayerInput.Source = held;
        held = null;
        MenuControllerServices.SetInputEnabled(menuTouches);
    }

    // The device's input without its touches and keys.
    sealed class Untouched : IPlayerInputSource
    {
        readonly IPlayerInputSource device;

        public Untouched(IPlayerInputSource device) { this.device = device; }

        public bool GetKeyDown(KeyCode key) { return false; }
        public float GetAxis(string axis) { return 0f; }
        public int TouchCount { get { return 0; } }
        public Vector2 FirstTouchPosition { get { return device.FirstTouchPosition; } }
        public string InputString { get { return string.Empty; } }
        public bool IsHandheld { get { return device.IsHandheld; } }
        public float ScreenDpi { get { return device.ScreenDpi; } }
    }
}
