// One step of a progress list: where the player is and where it ends.
public sealed class ProgressStep
{
    public int current;
    public int target;
}
