using OrvexEngine;

namespace Sample
{
    // The game declares the smaller race start panel's request but no part of
    // it creates one, so the sample offers it on a key: F9 shows the panel
    // ("Popups/RaceStart") for the content definition it names.
    public sealed class SampleRaceStartKey : MonoBehaviour
    {
        public string definition = string.Empty;

        public void Update()
        {
            if (!Input.GetKeyDown(KeyCode.F9) || !PopupManager.Exists)
                return;
            ContentDefinition found =
                PopupServices.Content != null ? PopupServices.Content.TryGetDefinition(definition) : null;
            if (found == null)
            {
                Debug.LogError(SampleBoot.Prefix + " no content definition " + definition + " for the race start");
                return;
            }
            PopupManager.Instance.Show(new RaceStartPopupRequest(found));
        }
    }
}
