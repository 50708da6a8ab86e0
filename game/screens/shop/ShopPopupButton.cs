using OrvexEngine;

// A button of the shop's small popups (the promotion) as their prefab places
// it: its fire closes the panel with the result it names.
public class ShopPopupButton : MonoBehaviour
{
    public MenuPanel panel;
    public MenuButton button;
    public string result = MenuPanel.AcceptResult;

    public void Start()
    {
        if (button == null)
            button = GetComponent<MenuButton>();
        if (button != null)
            button.onFire = b => Close();
    }

    public void Close()
    {
        if (panel != null)
            panel.Close(new EventPayload(new object[] { result }));
    }
}
