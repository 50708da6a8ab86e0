// The racer's energy store as the continue panel uses it. No store is
// plugged in by default, and then a continue leaves energy alone.
public interface IContinueEnergy
{
    void Refill();
    void UseOne();
}
