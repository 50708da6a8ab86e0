using OrvexEngine;

namespace Sample
{
    // Beside a menu button whose game view listens to its toolkit item (the
    // achievement's claim): the button's press, which the menu's touches
    // reach, clicks the item (the click button plays its click itself).
    public sealed class SampleItemLink : MonoBehaviour
    {
        public void Awake()
        {
            MenuButton button = GetComponent<MenuButton>();
            UIItem item = GetComponent<UIItem>();
            if (button == null || item == null)
                return;
            button.onFire = b => item.Click();
        }
    }
}
