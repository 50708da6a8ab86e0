using OrvexEngine;

namespace Sample
{
    // The game opens the cloud's account screens nowhere of its own (it
    // signs in with the device's identity), so the sample offers them on
    // keys: F2 the sign-in, F3 the registration, F4 the age prompt. The
    // screens are the cloud's own and drawn by it; while one (or the
    // cloud's sharing screen or a video ad) is up the menu below hears no
    // touches. The age prompt's answer is only logged as given, never its
    // date.
    public sealed class SampleAccountKeys : MonoBehaviour
    {
        IPlayerInputSource held;
        bool menuTouches;

        public void Update()
        {
            HoldMenuInput(HalveryLoginScreens.Showing || HalverySharingScreen.Showing || HalveryAdsVideoScreen.Showing);
            if (Input.GetKeyDown(KeyCode.F2))
                Open(HalveryIdentity.LoginView.ViewSignIn);
            else if (Input.GetKeyDown(KeyCode.F3))
                Open(HalveryIdentity.LoginView.ViewRegister);
            else if (Input.GetKeyDown(KeyCode.F4))
            {
                Debug.Log(SampleBoot.Prefix + " opens the age prompt");
                HalveryAgeGenderQuery.Show(true, string.Empty,
                                           (age, dateOfBirth, gender) =>
                                               Debug.Log(SampleBoot.Prefix + " age prompt answered"),
                                           () => Debug.Log(SampleBoot.Prefix + " age prompt closed"));
            }
        }

        static void Open(HalveryIdentity.LoginView view)
        {
            Debug.Log(SampleBoot.Prefix + " opens the account screens at " + view);
            HalveryIdentity.LoginWithUI(view);
        }

        void HoldMenuInput(bool hold)
        {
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
                PlayerInput.Source = held;
                held = null;
                MenuControllerServices.SetInputEnabled(menuTouches);
            }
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
}
