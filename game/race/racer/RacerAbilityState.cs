// The racer's special ability as the HUD's gauges use it: charges it holds,
// a ready value (negative while a tap must be ignored without a refusal), a
// running cooldown, and a busy flag while an action holds the racer.
public partial class RacerController
{
    public int abilityCharges;
    public float abilityReadyValue = 1f;
    public float abilityCooldown;
    public bool abilityBusy;

    public bool IsAbilityReady()
    {
        return !actionsBlocked && abilityCharges >= 1 && abilityCooldown <= 0f;
    }
}
