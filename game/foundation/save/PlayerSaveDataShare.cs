// The saved values the share panel reads under names of their own.
public sealed partial class PlayerSaveData
{
    // The player answered the rate question (either way); saved as flag H.
    public bool RatePromptAnswered
    {
        get { return flagH; }
        set { flagH = value; }
    }
}
