using OrvexEngine;

namespace Sample
{
    // Beside the game's options panel, whose parts are the prefab's data:
    // joins the reset button, which the panel holds no place for, to its
    // confirmed reset, and logs the panel opened and each change of the two
    // options it makes, for the tests.
    public sealed class SampleOptionsLog : MonoBehaviour
    {
        public MenuButton resetButton;
        int shownA = -1;
        int shownB = -1;

        public void Awake()
        {
            OptionsPanel panel = GetComponent<OptionsPanel>();
            if (resetButton != null)
                resetButton.onFire = b => panel.OnResetClicked();
            Debug.Log(SampleBoot.Prefix + " panel settings opened");
        }

        public void LateUpdate()
        {
            OptionsRecord options = SaveManager.Options;
            if (shownA >= 0 && (options.OptionA != shownA || options.OptionB != shownB))
                Debug.Log(SampleBoot.Prefix + " options music " + options.OptionA + ", sound " + options.OptionB);
            shownA = options.OptionA;
            shownB = options.OptionB;
        }
    }
}
