// The speed factor that components driving a racer's pace (the tutorial's
// pace setter) scale its set speed with.
public partial class SplineFollower : ISpeedFactorFollower
{
    public float SpeedFactor
    {
        get { return speedMultiplier; }
        set { SetSpeedMultiplier(value); }
    }
}
