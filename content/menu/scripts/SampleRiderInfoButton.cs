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
            MenuButton button = GetComponent<MenuButton>();
            if (button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + name + " button has no menu button to open " + popup);
                return;
            }
            button.onFire = b =>
            {
                if (PopupManager.Exists && RiderSelectScreen.CurrentRiderId != null)
                    PopupManager.Instance.Show(new MenuPopupRequest(popup, RiderSelectScreen.CurrentRiderId, RiderTable));
            };
        }
    }
}
