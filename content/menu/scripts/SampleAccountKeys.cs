using OrvexEngine;

namespace Sample
{
    // The game opens the cloud's account screens nowhere of its own (it
    // signs in with the device's identity), so the sample offers them on
    // keys: F2 the sign-in, F3 the registration, F4 the age prompt. The
    // screens are the cloud's own and drawn by it. The age prompt's answer
    // is only logged as given, never its date.
    public sealed class SampleAccountKeys : MonoBehaviour
    {
        public void Update()
        {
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
    }
}
