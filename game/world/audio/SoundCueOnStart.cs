using OrvexEngine;

// Makes the button on its object play one of the fourteen button cues each
// time it is clicked, by asking the sound director when it starts.
public class SoundCueOnStart : BaseBehaviour
{
    public const string CueEvent = "SoundCue007";
    public static readonly string[] CueNames =
    {
        "ui_click", "ui_back", "ui_confirm", "ui_cancel", "ui_open", "ui_close", "ui_buy",
        "ui_equip", "ui_upgrade", "ui_tab", "ui_toggle", "ui_scroll", "ui_reward", "ui_error",
    };

    public int cueKind;

    public override void Start()
    {
        var button = GetComponent<ClickButton>();
        if (button == null || !button.enabled || cueKind < 0 || cueKind >= CueNames.Length)
            return;
        EventBus.Broadcast(CueEvent, button, CueNames[cueKind]);
    }
}
