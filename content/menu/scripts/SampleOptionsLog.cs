using OrvexEngine;

namespace Sample
{
    // Beside the game's options panel, whose parts are the prefab's data:
    // logs the panel opened and each change of the two options it makes,
    // for the tests.
    public sealed class SampleOptionsLog : MonoBehaviour
    {
        int shownA = -1;
        int shownB = -1;

        public void Awake()
        {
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
