// The names of the events of the racer's protection, damage and power-ups.
public static class RacerEvents
{
    public const string PartialReleaseStarted = "PartialReleaseStarted";
    public const string UseAbility = "UseAbility";
    public const string RacerKnockedOut = "RacerKnockedOut";
    public const string PartsVisibilityChanged = "PartsVisibilityChanged";
    public const string PowerupChargeEmpty = "PowerupChargeEmpty";
    public const string HealthChanged = "HealthChanged";
    public const string RacerDied = "RacerDied";
    public const string RacerHurt = "RacerHurt";
    public const string ShieldActivated = "ShieldActivated";
    public const string MagnetActivated = "MagnetActivated";
    public const string TimedPowerupAStarted = "TimedPowerupAStarted";
    public const string TimedPowerupBStarted = "TimedPowerupBStarted";
    public const string TimedEffectStarted = "TimedEffectStarted";
    public const string TimedEffectStopped = "TimedEffectStopped";
    public const string TimedEffectBStarted = "TimedEffectBStarted";
    public const string TimedEffectBStopped = "TimedEffectBStopped";
    public const string PickupCollected = "PickupCollected";
    public const string PickupEventA = "PickupEventA";
    public const string PickupEventB = "PickupEventB";
    public const string PickupEventC = "PickupEventC";
    public const string PickupCounted = "PickupCounted";
    public const string PickupSaved = "PickupSaved";
    public const string RacerAnnounced = "RacerAnnounced";
    public const string PowerupFired = "PowerupFired";
    public const string PlayerKnockOutCue = "PlayerKnockOutCue";
    public const string SuperAuraEnded = "SuperAuraEnded";
}
