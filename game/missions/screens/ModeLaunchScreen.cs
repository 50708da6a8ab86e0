using System;
using OrvexEngine;

// A screen with one button that launches the special race mode.
public class ModeLaunchScreen : MenuScreen
{
    public const int SpecialMode = 3;

    // Filled by the track's mode service while it lives.
    public static IModeService modeService;

    public UIItem launchButton;

    // Each show hooks the button once more, as the screen always did.
    public override void Show()
    {
        base.Show();
        if (launchButton != null)
            launchButton.onClick += OnLaunchTapped;
    }

    public void OnLaunchTapped(UIItem tapped)
    {
        Debug.Log("ModeLaunchScreen: launching the special mode");
        if (RaceSession.Settings.playMode == null)
            RaceSession.Settings.playMode = new PlayModeRecord();
        RaceSession.Settings.playMode.mode = 1;
        if (modeService == null)
        {
            Debug.LogError("ModeLaunchScreen: no mode service");
            return;
        }
        modeService.Prepare(SpecialMode, Transition);
    }
}
