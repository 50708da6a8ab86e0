using OrvexEngine;

namespace Sample
{
    // Beside a menu button of the description: its press opens the popup it
    // names (a prefab under "Popups/"). Which button opens which screen is
    // the game's content; the game's buttons carry no popup of their own.
    public sealed class SamplePopupButton : MonoBehaviour
    {
        public string popup = string.Empty;

        public void Start()
        {
            OnPress(this, popup, () => new MenuPopupRequest(popup));
        }

        // The press of the menu button beside host shows the request made
        // then (none: nothing shows); a host without a menu button is named.
        public static void OnPress(MonoBehaviour host, string popup, System.Func<MenuPopupRequest> request)
        {
            MenuButton button = host.GetComponent<MenuButton>();
            if (button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + host.name + " button has no menu button to open " + popup);
                return;
            }
            button.onFire = b =>
            {
                MenuPopupRequest shown = PopupManager.Exists ? request() : null;
                if (shown != null)
                    PopupManager.Instance.Show(shown);
            };
        }
    }
}
