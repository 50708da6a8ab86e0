using OrvexEngine;

// The director's grid view rides where the director's camera would, behind
// the player, while the director's own object is off: the racers the start
// gate lines up after the staging stand in its picture, not far down the
// road from where the player rode in.
public sealed class GridViewFollower : MonoBehaviour
{
    public Vector3 offset;

    public void LateUpdate()
    {
        IRaceSessionService session = RaceServices.Session;
        GameObject player = session != null ? session.PlayerObject : null;
        if (player == null)
            return;
        Vector3 position = player.transform.position;
        transform.position = new Vector3(position.x, 0f, position.z) + offset;
    }
}
