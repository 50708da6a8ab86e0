using OrvexEngine;

// Two on/off options of the saved options: the switches show the saved
// values when the popup becomes active; however it closes, the values are
// stored, announced and saved.
public class OptionsPopup : MenuPanel
{
    // [bool on]; the sound director turns the music and the effects on and off by them.
    public const string OptionAChangedEvent = "MusicOptionChanged";
    public const string OptionBChangedEvent = "SoundOptionChanged";

    public TwoStateDisplay optionBSwitch;
    public TwoStateDisplay optionASwitch;
    public MultiStateView pageSelector;

    public void OnEnable()
    {
        Refresh();
    }

    public void Refresh()
    {
        OptionsRecord options = SaveManager.Options;
        if (optionBSwitch != null)
            optionBSwitch.SetState(options.OptionB);
        if (optionASwitch != null)
            optionASwitch.SetState(options.OptionA);
        if (pageSelector != null)
            pageSelector.SetState(0);
    }

    public override void SetArguments(EventPayload arguments)
    {
    }

    public void Apply()
    {
        OptionsRecord options = SaveManager.Options;
        if (optionASwitch != null)
        {
            options.SetOptionA(optionASwitch.State);
            EventBus.Broadcast(OptionAChangedEvent, options.OptionA == 1);
            RaceSession.Settings.optionA = options.OptionA;
        }
        if (optionBSwitch != null)
        {
            options.SetOptionB(optionBSwitch.State);
            EventBus.Broadcast(OptionBChangedEvent, options.OptionB == 1);
            RaceSession.Settings.optionB = options.OptionB;
        }
        SaveManager.SaveOptionsOnly();
    }

    // Every way out saves: there is no close without storing.
    public override void Close(EventPayload result)
    {
        Apply();
        accepted = true;
        dismissed = true;
    }
}
