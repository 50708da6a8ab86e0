using System;
using OrvexEngine;

// A button as the game's screens use it: its click event calls every handler
// with the button that was clicked.
public class ClickButton : MonoBehaviour
{
    public event Action<ClickButton> Clicked;

    public void Click()
    {
        if (Clicked != null)
            Clicked(this);
    }
}
