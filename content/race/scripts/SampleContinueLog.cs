using OrvexEngine;

namespace Sample
{
    // Beside the game's continue panel (whose parts are the prefab's data):
    // logs the panel shown with its price and how it ended, for the tests.
    // Its prices are the text pack's continue prices.
    public sealed class SampleContinueLog : MonoBehaviour
    {
        public void Start()
        {
            Debug.Log(SampleRaceScreens.Prefix + " continue panel shown frame " + Time.frameCount + " price " +
                      GetComponent<ContinuePanel>().priceTag.priceLabel.Text);
        }

        public void OnDestroy()
        {
            ContinuePanel panel = GetComponent<ContinuePanel>();
            if (panel == null || !(panel.accepted || panel.dismissed))
                return;
            string outcome = panel.accepted ? "continued" : "declined";
            Debug.Log(SampleRaceScreens.Prefix + " continue panel " + outcome + " frame " + Time.frameCount);
        }
    }
}
