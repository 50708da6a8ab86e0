using OrvexEngine;

// Asks the camera for a preset when the player's racer enters the zone.
public class CameraZoneTrigger : BaseBehaviour
{
    public const string PresetEvent = "CameraPresetRequested";

    public CameraBlendState preset = CameraBlendState.CreateDefault("zone", false);
    public bool flag;

    public void OnTriggerEnter(Collider other)
    {
        GameObject player = RaceServices.Session != null ? RaceServices.Session.PlayerObject : null;
        if (other != null && player != null && other.gameObject == player)
            EventBus.Broadcast(PresetEvent, flag, preset);
    }
}
