// The second kind a racer receives when a slot is empty.
public sealed class GuardAbility : ClassAbility
{
}
