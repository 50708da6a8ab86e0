using OrvexEngine;

namespace Sample
{
    // No screen of the game opens the winter sprint's card, so the sample
    // offers it on a key: F7 shows "Popups/EventCard", whose card downloads
    // its picture from the content host.
    public sealed class SampleEventCardKey : MonoBehaviour
    {
        public const string Popup = "EventCard";

        public void Update()
        {
            if (Input.GetKeyDown(KeyCode.F7) && PopupManager.Exists)
                PopupManager.Instance.Show(new MenuPopupRequest(Popup));
        }
    }
}
