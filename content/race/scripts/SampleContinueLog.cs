using OrvexEngine;

namespace Sample
{
    // Beside the game's continue panel (whose parts are the prefab's data):
    // gives the game the sample's continue prices when the preferences hold
    // none, and logs the panel shown with its price and how it ended, for
    // the tests.
    public sealed class SampleContinueLog : MonoBehaviour
    {
        // The sample's continue prices, for a player whose preferences hold none.
        public TextAsset continuePrices;

        public void Awake()
        {
            if (continuePrices != null && string.IsNullOrEmpty(GameUtility.GetPrefString(PriceCatalogue.ContinuePricesKey)))
            {
                GameUtility.SetPrefString(PriceCatalogue.ContinuePricesKey, continuePrices.text);
                PriceCatalogue.Instance.SetContinuePrices(null);
            }
        }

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
