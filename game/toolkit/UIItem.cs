using System;
using OrvexEngine;

// A UI item or button: its area is its collider, and its click callback runs
// when a touch that began on the item lifts on it. Two dispatches press it:
// the toolkit's touch router (ToolkitTouchRouter) and the menu's touch
// channels (TouchChannel), whose press, slide and click messages it answers.
// A screen may have both; one lift clicks the item once. Beside a menu button
// the channel's click is the button's: it fires, and the item stays quiet.
// An item that fires its button hands its own clicks (the toolkit router's)
// to the menu button beside it, whose fire clicks the click button beside
// it, or without one to the click button.
public class UIItem : BaseBehaviour
{
    public Action<UIItem> onClick;
    public bool pressed;
    public bool firesItsButton;
    int clickFrame = -1;

    // Runs the click callback as a finished press does.
    public void Click()
    {
        clickFrame = Time.frameCount;
        if (firesItsButton)
            FireButtonBeside();
        if (onClick != null)
            onClick(this);
    }

    void FireButtonBeside()
    {
        MenuButton button = GetComponent<MenuButton>();
        ClickButton click = button == null ? GetComponent<ClickButton>() : null;
        if (button != null)
            button.Fire(null);
        else if (click != null)
            click.ClickOnce();
    }

    // A dispatch's click: none when the item was clicked this frame already.
    public void ClickOnce()
    {
        if (clickFrame != Time.frameCount)
            Click();
    }

    public void OnPressMessage()
    {
        pressed = true;
    }

    public void OnEnterMessage()
    {
        pressed = true;
    }

    public void OnExitMessage()
    {
        pressed = false;
    }

    public void OnClickMessage(bool click)
    {
        pressed = false;
        if (click && GetComponent<MenuButton>() == null)
            ClickOnce();
    }
}
