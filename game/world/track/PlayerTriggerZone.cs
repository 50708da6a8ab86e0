using OrvexEngine;

// A trigger zone that announces when the player's racer enters it: the
// zone-entered event carries the zone.
public sealed class PlayerTriggerZone : BaseBehaviour
{
    public const string ZoneEnteredEvent = "PlayerZoneEntered";
    public const string PlayerTag = RacerTags.PlayerTag;

    public void OnTriggerEnter(Collider other)
    {
        if (other != null && other.CompareTag(PlayerTag))
            EventBus.Broadcast(ZoneEnteredEvent, this);
    }
}
