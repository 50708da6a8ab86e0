using System;
using OrvexEngine;

// A button as the game's screens use it: its click event calls every handler
// with the button that was clicked, then the handlers of its second callback.
// A press clicks it, so the click cue the sound director hangs on it plays:
// the menu's touch channels click it by message, as they do every component
// of the object under the finger, except beside a menu button, whose fire
// is then its click (the button's locks hold for both). A dispatch clicks it
// at most once a frame, whoever else clicks it then.
public class ClickButton : MonoBehaviour
{
    public event Action<ClickButton> Clicked;
    public event Action<ClickButton> ClickedAfter;
    int clickFrame = -1;

    // A menu button beside this one is followed instead of the click
    // message; an empty slot means no menu button exists anywhere.
    public void Start()
    {
        IMenuButtons menuButtons = FoundationServices.MenuButtons;
        if (menuButtons != null)
            menuButtons.FollowFires(this, OnDispatch);
    }

    public void Click()
    {
        clickFrame = Time.frameCount;
        if (Clicked != null)
            Clicked(this);
        if (ClickedAfter != null)
            ClickedAfter(this);
    }

    // A dispatch's click: none when the button was clicked this frame already.
    public void ClickOnce()
    {
        if (clickFrame != Time.frameCount)
            Click();
    }

    public void OnClickMessage(bool click)
    {
        IMenuButtons menuButtons = FoundationServices.MenuButtons;
        if (click && (menuButtons == null || !menuButtons.IsBeside(this)))
            OnDispatch();
    }

    void OnDispatch()
    {
        if (this != null && enabled)
            ClickOnce();
    }
}
