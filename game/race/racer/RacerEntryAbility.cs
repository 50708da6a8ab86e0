// One ability a racer entry carries, by its kind's name.
public sealed class RacerEntryAbility
{
    public string kindName;
}
