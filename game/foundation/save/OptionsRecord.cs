// The player's four settings: music and sound (1 = on) and two further 0/1
// settings of the screens.
public sealed class OptionsRecord
{
    public const string OptionsChangedEvent = "OptionsChanged";

    public bool optionsStored;
    public int musicOption = 1;
    public int soundOption = 1;
    public int optionC = 1;
    public int optionD = 1;

    public int OptionA
    {
        get { return musicOption; }
    }

    public int OptionB
    {
        get { return soundOption; }
    }

    public void SetOptionA(int value)
    {
        musicOption = value;
        EventBus.Broadcast(OptionsChangedEvent);
    }

    public void SetOptionB(int value)
    {
        soundOption = value;
        EventBus.Broadcast(OptionsChangedEvent);
    }
}
