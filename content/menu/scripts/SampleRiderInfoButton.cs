using OrvexEngine;

namespace Sample
{
    // Beside the rider screen's info button: its press opens the game's item
    // info popup for the rider the screen shows (a rider is an item of the
    // game data's first table). Which button opens the popup, and with which
    // item, is the content's choice; the game's rider screen names no such
    // popup.
    public sealed class SampleRiderInfoButton : MonoBehaviour
    {
        public const int RiderTable = 0;
        public string popup = string.Empty;

        public void Start()
        {
            PopupButton.OnPress(this, popup, () => RiderSelectScreen.CurrentRiderId != null
                ? new MenuPopupRequest(popup, RiderSelectScreen.CurrentRiderId, RiderTable)
                : null);
        }
    }
}
