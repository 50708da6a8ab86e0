using OrvexEngine;

// What the driver asks of its follower beyond steering: the distance scaling
// of the eased-off speed and the tuning value set at the race start.
public interface IOpponentFollower
{
    bool DistanceScaling { get; }
    float TuningValue { set; }
}
