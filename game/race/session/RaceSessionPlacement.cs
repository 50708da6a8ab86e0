using OrvexEngine;

// Placing racers: beside the player (after a continue or when a racer joins
// late) and at the start of its run.
public partial class RaceSession
{
    const float PlaceDistance = 2.0f;

    // Two units ahead of or behind the player, facing its way, on its
    // segment, lane and speed; then started like a racer at the start.
    public void PlaceNearPlayer(GameObject racer, bool ahead)
    {
        if (racer == null || PlayerObject == null)
            return;
        Transform player = PlayerObject.transform;
        Vector3 forward = player.forward.normalized;
        Vector3 position = player.position + forward * (ahead ? PlaceDistance : -PlaceDistance);
        var node = RaceServices.FindFollower(racer) as ILanePlacement;
        var playerNode = (PlayerNode ?? RaceServices.FindFollower(PlayerObject)) as ILanePlacement;
        if (node != null && playerNode != null)
        {
            node.FollowTrackOf(playerNode);
            node.TakeLaneOf(playerNode, position);
        }
        racer.transform.position = position;
        racer.transform.rotation = player.rotation;
        RacerController controller = racer.GetComponent<RacerController>();
        if (controller != null)
        {
            controller.finished = false;
            controller.enabled = true;
        }
        PlaceAtStart(racer);
    }

    // The racer's node starts from the race speed, running, with the racer on.
    public void PlaceAtStart(GameObject racer)
    {
        if (racer == null)
            return;
        var node = RaceServices.FindFollower(racer) as ILanePlacement;
        if (node != null)
        {
            node.ResetSpeed(GetTutorialOrTableValue());
            node.SetRunning(true);
        }
        racer.SetActive(true);
    }

    // The track piece the player starts on: the first piece, where the
    // player stands at its grid, for the race's first set-up; after it the
    // first piece a later tile set lays (the piece before it comes first).
    public int lookupIndex;

    // The player onto the start marker of the start piece, its track node
    // attached to that piece.
    public void PlaceAtStartPiece()
    {
        ITrackLayoutManager layout = TilesetServices.Layout;
        if (layout == null)
        {
            Debug.LogError("RaceSession: no track layout manager to place the player");
            return;
        }
        GameObject piece = layout.GetPiece(lookupIndex);
        if (piece == null)
        {
            Debug.LogError("RaceSession: no track piece " + lookupIndex + " to place the player");
            return;
        }
        if (PlayerObject == null)
            return;
        Transform marker = layout.FindStartMarker(piece);
        if (marker != null)
        {
            PlayerObject.transform.position = marker.position;
            PlayerObject.transform.rotation = marker.rotation;
        }
        ILaneFollower node = PlayerNode ?? RaceServices.FindFollower(PlayerObject);
        if (node != null)
            node.AttachToCurrentSection();
    }
}
