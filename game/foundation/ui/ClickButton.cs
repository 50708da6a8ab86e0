using System;
using OrvexEngine;

// A button as the game's screens use it: its click event calls every handler
// with the button that was clicked, then the handlers of its second callback.
public class ClickButton : MonoBehaviour
{
    public event Action<ClickButton> Clicked;
    public event Action<ClickButton> ClickedAfter;

    public void Click()
    {
        if (Clicked != null)
            Clicked(this);
        if (ClickedAfter != null)
            ClickedAfter(this);
    }
}
