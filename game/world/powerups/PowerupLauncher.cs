using OrvexEngine;

// Fires a racer's power-up projectiles.
public sealed class PowerupLauncher : BaseBehaviour
{
    public RacerController racer;

    public void Fire(RacerController shooter)
    {
        if (racer == null)
            racer = shooter;
    }
}
