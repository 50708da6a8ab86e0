using OrvexEngine;

// The follower's running flag, cleared directly (the speed left alone).
public interface IRunningFollower
{
    bool Running { get; set; }
}
