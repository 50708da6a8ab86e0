// The settings of the race being started.
public sealed class RaceSettings
{
    // Spent from the wallet when the race starts.
    public Cost entryCost = Cost.Free;
    public PlayModeRecord playMode;
    public string trackSet;
    // The player's loadout; the scene starter adds a default one when none is set.
    public LoadoutRecord loadout;
    // The saved options A and B (1 = on), as the options popup last stored them.
    public int optionA = 1;
    public int optionB = 1;
}
