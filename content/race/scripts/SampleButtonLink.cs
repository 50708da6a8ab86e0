using OrvexEngine;

namespace Sample
{
    // Joins the parts of a button the sample's data places on one object:
    // a toolkit item pressed by the touch router fires the menu button (or,
    // without one, clicks the click button), and a fired menu button clicks
    // its click button, whose click the sound director plays. The game's
    // screens hold the parts; the sample's touches reach them this way.
    public sealed class SampleButtonLink : MonoBehaviour
    {
        public void Awake()
        {
            MenuButton button = GetComponent<MenuButton>();
            ClickButton click = GetComponent<ClickButton>();
            UIItem item = GetComponent<UIItem>();
            if (item != null && button != null)
                item.onClick += pressed => button.Fire(null);
            else if (item != null && click != null)
                item.onClick += pressed => click.Click();
            if (button != null && click != null)
                button.onFireLinked += fired => click.Click();
        }
    }
}
