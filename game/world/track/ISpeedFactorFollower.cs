using OrvexEngine;

// The follower's speed factor, which scales its set speed.
public interface ISpeedFactorFollower
{
    float SpeedFactor { get; set; }
}
