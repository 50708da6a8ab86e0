using OrvexEngine;

// Beside a menu button: its press opens the popup the data names (a prefab
// under "Popups/"), for the buttons whose screen sends no command of its own.
public sealed class PopupButton : MonoBehaviour
{
    public string popup = string.Empty;

    public void Start()
    {
        OnPress(this, popup, () => new MenuPopupRequest(popup));
    }

    // The press of the menu button beside host shows the request made then
    // (none: nothing shows); a host without a menu button is named.
    public static void OnPress(MonoBehaviour host, string popup, System.Func<MenuPopupRequest> request)
    {
        MenuButton button = host.GetComponent<MenuButton>();
        if (button == null)
        {
            Debug.LogError("PopupButton: the " + host.name + " button has no menu button to open " + popup);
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
