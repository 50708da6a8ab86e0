using OrvexEngine;

// Sent with LaneHopRequested when a side probe hits something; a listener
// clears allowed to keep the rider from hopping towards it.
public class LaneHopRequest
{
    public GameObject target;
    public Vector3 point;
    public bool allowed = true;

    public LaneHopRequest(Vector3 point, GameObject target)
    {
        this.point = point;
        this.target = target;
    }
}
