using OrvexEngine;

namespace Sample
{
    // No screen of the game lists the races as a strip ("Popups/RaceList"),
    // so the sample offers it on a key: F10.
    public sealed class SampleRaceListKey : MonoBehaviour
    {
        public string popup = "RaceList";

        public void Update()
        {
            if (Input.GetKeyDown(KeyCode.F10) && PopupManager.Exists)
                PopupManager.Instance.Show(new MenuPopupRequest(popup));
        }
    }
}
