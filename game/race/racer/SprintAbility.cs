// The first kind a racer receives when a slot is empty.
public sealed class SprintAbility : ClassAbility
{
}
