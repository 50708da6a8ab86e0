using OrvexEngine;
using OrvexEngine.UI;

namespace Sample
{
    // The title screen's controls: each button puts its caption into the
    // title, and the slider shows the chosen number of laps.
    public class TitleScreen : MonoBehaviour
    {
        public TextLabel title;
        public PushButton raceButton;
        public PushButton garageButton;
        public PushButton optionsButton;
        public ValueSlider lapsSlider;
        public TextLabel lapsLabel;

        void Start()
        {
            Wire(raceButton, "Ready to race");
            Wire(garageButton, "Garage");
            Wire(optionsButton, "Options");
            if (lapsSlider != null && lapsLabel != null)
            {
                lapsSlider.changed.AddListener(ShowLaps);
                ShowLaps(lapsSlider.value);
            }
        }

        void Wire(PushButton button, string caption)
        {
            if (button != null)
                button.clicked.AddListener(() => Show(caption));
        }

        void Show(string caption)
        {
            if (title != null)
                title.text = caption;
            Debug.Log("Title screen: " + caption);
        }

        void ShowLaps(float laps)
        {
            lapsLabel.text = "Laps: " + Mathf.RoundToInt(laps);
        }
    }
}
