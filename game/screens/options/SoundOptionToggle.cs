// Flips one of the two sound options the way the options panel and the
// pause menu both do: stored (options-changed), announced to the analytics
// and the audio, the options saved.
public static class SoundOptionToggle
{
    public const string OptionChangedAnalyticsEvent = "OptionChanged";
    public const string OptionAName = "music";
    public const string OptionBName = "sound";

    // Returns the new value (1 on, 0 off).
    public static int ToggleA()
    {
        int value = SaveManager.Options.OptionA == 1 ? 0 : 1;
        SaveManager.Options.SetOptionA(value);
        Announce(OptionAName, OptionsPopup.OptionAChangedEvent, value);
        return value;
    }

    public static int ToggleB()
    {
        int value = SaveManager.Options.OptionB == 1 ? 0 : 1;
        SaveManager.Options.SetOptionB(value);
        Announce(OptionBName, OptionsPopup.OptionBChangedEvent, value);
        return value;
    }

    static void Announce(string name, string changedEvent, int value)
    {
        EventBus.Broadcast(OptionChangedAnalyticsEvent, name, value == 1);
        EventBus.Broadcast(changedEvent, value == 1);
        SaveManager.SaveOptionsOnly();
    }
}
