using System.Collections;
using OrvexEngine;

// Stops the lane follower of whatever runs into it.
public sealed class FollowerStopTrigger : BaseBehaviour
{
    public void OnTriggerEnter(Collider other)
    {
        if (other == null)
            return;
        var follower = RaceServices.FindFollower(other.gameObject) as IRunningFollower;
        if (follower == null)
            return;
        follower.Running = false;
        Debug.Log("FollowerStopTrigger: " + name + " stopped " + other.gameObject.name);
    }
}
