// A timed power-up effect of a racer (shield, magnet, aura) as the racer
// controller drives it.
public interface IRacerEffect
{
    bool IsRunning { get; }
    void Activate();
    void Deactivate();
}
