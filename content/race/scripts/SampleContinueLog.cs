using OrvexEngine;

namespace Sample
{
    // Beside the game's continue panel (whose parts are the prefab's data):
    // logs the panel shown with its price and whether it offers the video,
    // and how it ended (by video or paid when it continued), for the tests.
    // Its prices are the text pack's continue prices.
    public sealed class SampleContinueLog : MonoBehaviour
    {
        public void Start()
        {
            ContinuePanel panel = GetComponent<ContinuePanel>();
            bool video = panel.videoButton != null && panel.videoButton.gameObject.activeInHierarchy;
            Debug.Log(SampleRaceScreens.Prefix + " continue panel shown frame " + Time.frameCount + " price " +
                      panel.priceTag.priceLabel.Text);
            Debug.Log(SampleRaceScreens.Prefix + " continue panel offers " + (video ? "the video" : "no video") +
                      " frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            ContinuePanel panel = GetComponent<ContinuePanel>();
            if (panel == null || !(panel.accepted || panel.dismissed))
                return;
            string outcome = !panel.accepted ? "declined" : ContinuePanel.LastContinueByVideo ? "continued by video" : "continued";
            Debug.Log(SampleRaceScreens.Prefix + " continue panel " + outcome + " frame " + Time.frameCount);
        }
    }
}
