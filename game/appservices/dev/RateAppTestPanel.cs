using OrvexEngine;

// A test component for the rate-the-app prompt: it gives the plug-in the
// game's id when it starts and asks for the prompt, unforced, from one button,
// so the counting and the "never show" rule can be tried by hand.
public class RateAppTestPanel : BaseBehaviour
{
    public const string ButtonCaption = "Rate the app";

    public override void Start()
    {
        RateMyApp.SetID(RateMyApp.AppId);
    }

    public void OnGUI()
    {
        Draw(DevGui.Current);
    }

    public void Draw(IDevGui gui)
    {
        if (gui.Button(new Rect(10, 10, 150, 30), ButtonCaption))
            RateMyApp.ShowRateAppAlert(false);
    }
}
