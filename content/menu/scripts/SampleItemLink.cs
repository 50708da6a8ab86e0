using OrvexEngine;

namespace Sample
{
    // Beside a menu button whose game view listens to its toolkit item (the
    // achievement's claim): the button's press, which the menu's touches
    // reach, clicks the item and plays the button's click.
    public sealed class SampleItemLink : MonoBehaviour
    {
        public void Awake()
        {
            MenuButton button = GetComponent<MenuButton>();
            UIItem item = GetComponent<UIItem>();
            ClickButton click = GetComponent<ClickButton>();
            if (button == null || item == null)
                return;
            button.onFire = b => item.Click();
            if (click != null)
                button.onFireLinked = b => click.Click();
        }
    }
}
