// The follower's slow timer: while it runs the follower brings its speed back
// to normal only slowly.
public interface ISlowableFollower
{
    float SlowTimer { get; set; }
}
