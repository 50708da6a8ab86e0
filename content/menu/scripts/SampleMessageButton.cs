using OrvexEngine;

namespace Sample
{
    // Beside a menu button of the description whose panel names the handler
    // of its press (the links panel's link handlers, which take the button's
    // toolkit item): the press sends that message to the panel, which the
    // data cannot wire. Which button sends which message is the content's.
    public sealed class SampleMessageButton : MonoBehaviour
    {
        public MonoBehaviour target;
        public string message = string.Empty;

        public void Start()
        {
            MenuButton button = GetComponent<MenuButton>();
            if (button == null || target == null || message.Length == 0)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + name + " button has no panel or message to send");
                return;
            }
            UIItem item = GetComponent<UIItem>();
            button.onFire = b => target.gameObject.SendMessage(message, item);
        }
    }
}
