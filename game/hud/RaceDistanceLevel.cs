using OrvexEngine;

// On the race HUD: its stand-alone level meter shows how much of the way
// from where the player's racer started to the finish line it has ridden.
public sealed class RaceDistanceLevel : BaseBehaviour
{
    public LevelMeter meter;
    FinishLine line;
    GameObject racer;
    float startZ;
    float shown;

    public void Update()
    {
        GameObject player = RaceSession.PlayerObject;
        if (meter == null || player == null)
            return;
        if (player != racer)
        {
            racer = player;
            startZ = player.transform.position.z;
            line = FindObjectOfType(typeof(FinishLine)) as FinishLine;
        }
        if (line == null)
            return;
        float length = line.transform.position.z - startZ;
        float level = length > 0f ? Mathf.Clamp01((player.transform.position.z - startZ) / length) : 0f;
        // Level steps of a hundredth: the meter's height changes only as it shows.
        level = Mathf.Floor(level * 100f) / 100f;
        if (level == shown)
            return;
        shown = level;
        meter.SetLevel(level);
    }
}
