using OrvexEngine;

// A timed power-up effect of a racer (shield, magnet, aura) as the racer
// controller drives it.
public interface IRacerEffect
{
    bool IsRunning { get; }
    // The racer the effect belongs to.
    GameObject Owner { get; set; }
    void Activate();
    void Deactivate();
}
