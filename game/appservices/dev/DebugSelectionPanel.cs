#if DEVELOPMENT_BUILD
using System;
using OrvexEngine;

// Picks which piece the track spawner places next in a development scene,
// fires two race events by hand and switches a game option. The selection
// is static: it holds for the rest of the process, whichever scene reads it.
public class DebugSelectionPanel : SingletonBehaviour<DebugSelectionPanel>
{
    public static readonly string[] Options =
    {
        "straight", "curve_left", "curve_right", "ramp", "tunnel", "bridge", "gap",
    };
    public const float OptionSpacing = 10f;
    public const string PlayerEventCaption = "Send player event";
    public const string PlayerEvent = "DebugPlayerEvent";
    public const string TextEventCaption = "Send text event";
    public const string TextEvent = "DebugTextEvent";
    public const string OptionOnCaption = "Option on";
    public const string OptionOffCaption = "Option off";

    static string selectedText = Options[0];
    static bool gameOption;

    // Told of each switch of the game option, when the game has a use for it.
    public static Action<bool> SetGameOption;

    // The game option the last two buttons switch; static like the selection.
    public static bool GameOption
    {
        get { return gameOption; }
    }

    public static string SelectedText
    {
        get { return selectedText; }
    }

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        foreach (string option in Options)
        {
            if (gui.Button(option))
                selectedText = option;
            gui.Space(OptionSpacing);
        }
        if (gui.Button(PlayerEventCaption))
            EventBus.Broadcast(PlayerEvent, RaceSession.PlayerObject);
        if (gui.Button(TextEventCaption))
            EventBus.Broadcast(TextEvent, RaceSession.PlayerName);
        if (gui.Button(OptionOnCaption))
            SwitchOption(true);
        if (gui.Button(OptionOffCaption))
            SwitchOption(false);
    }

    static void SwitchOption(bool on)
    {
        gameOption = on;
        Debug.Log(OptionLine(on));
        if (SetGameOption != null)
            SetGameOption(on);
    }

    public static string OptionLine(bool on)
    {
        return "Debug selection: game option " + (on ? "on" : "off");
    }
}
#endif
