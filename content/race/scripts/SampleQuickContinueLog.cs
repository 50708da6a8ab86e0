using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Beside the game's quick continue (whose parts are the prefab's data):
    // logs the panel shown with its price and the balance it shows, each tap
    // on its hurry button and how it ended, with the race's time (the
    // countdown's clock), for the tests.
    public sealed class SampleQuickContinueLog : MonoBehaviour
    {
        QuickContinuePanel panel;

        public void Start()
        {
            panel = GetComponent<QuickContinuePanel>();
            if (panel.hurryButton != null)
                panel.hurryButton.Clicked += clicked =>
                    Debug.Log(SampleRaceScreens.Prefix + " quick continue hurried to " + panel.countdownSpeed + " frame " + Time.frameCount);
            Debug.Log(SampleRaceScreens.Prefix + " quick continue shown frame " + Time.frameCount + " price " +
                      panel.priceTag.priceLabel.Text + " balance " + panel.balanceText.text + " time " + Clock());
        }

        public void OnDestroy()
        {
            if (panel == null || !(panel.accepted || panel.dismissed))
                return;
            string outcome = panel.accepted ? "continued" : "declined";
            Debug.Log(SampleRaceScreens.Prefix + " quick continue " + outcome + " frame " + Time.frameCount + " time " + Clock());
        }

        static string Clock()
        {
            return Time.time.ToString("F2", CultureInfo.InvariantCulture);
        }
    }
}
