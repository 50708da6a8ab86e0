using OrvexEngine;

// Beside a menu button whose screen names the handler of its press (a
// handler that takes the pressed toolkit item): the press sends the screen
// that message with the button's toolkit item. Which button sends which
// message is the content's data.
public class MenuButtonMessage : MonoBehaviour
{
    public MonoBehaviour target;
    public string message = string.Empty;

    public void Start()
    {
        MenuButton button = GetComponent<MenuButton>();
        if (button == null || target == null || string.IsNullOrEmpty(message))
        {
            Debug.LogError("MenuButtonMessage: the " + name + " button has no screen or message to send");
            return;
        }
        UIItem item = GetComponent<UIItem>();
        button.onFire += b => Send(item);
    }

    // A screen gone since is not sent to.
    void Send(UIItem item)
    {
        if (target != null)
            target.gameObject.SendMessage(message, item);
    }
}
