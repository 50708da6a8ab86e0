using OrvexEngine;

namespace Sample
{
    // Joins the parts of a button the sample's data places on one object for
    // the toolkit's touch router, which presses only the toolkit item: the
    // item's click fires the menu button (whose fire clicks the click button
    // beside it) or, without one, clicks the click button; the sound director
    // plays the click. Under the menu's touch channels the parts answer the
    // touch themselves, and the item stays quiet beside a menu button.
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
                item.onClick += pressed => click.ClickOnce();
        }
    }
}
