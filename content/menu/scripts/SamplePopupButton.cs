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
            MenuButton button = GetComponent<MenuButton>();
            if (button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + name + " button has no menu button to open " + popup);
                return;
            }
            button.onFire = b =>
            {
                if (PopupManager.Exists)
                    PopupManager.Instance.Show(new MenuPopupRequest(popup));
            };
        }
    }
}
