using OrvexEngine;

// The track's next tile set: once the player's racer is nextTilesetAt along
// the road, the transition manager loads it held back from the screen; the
// track's tile-set gate lets it go on behind the race's cover. No name, no
// next set. A set that never arrives leaves the race on the laid one.
public partial class RaceTrackBundle
{
    public string nextTileset = string.Empty;
    public float nextTilesetAt;

    bool nextTilesetAsked;

    public void FixedUpdate()
    {
        if (nextTilesetAsked || string.IsNullOrEmpty(nextTileset))
            return;
        GameObject player = RaceSession.PlayerObject;
        if (player == null || player.transform.position.z < nextTilesetAt ||
            !SingletonBehaviour<TilesetTransitionManager>.Exists)
            return;
        nextTilesetAsked = true;
        Debug.Log("RaceTrackBundle: the player at " +
                  player.transform.position.z.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture) +
                  " loads the next tile set " + nextTileset + ", held back until its gate, frame " + Time.frameCount);
        TilesetTransitionManager manager = SingletonBehaviour<TilesetTransitionManager>.Instance;
        manager.StartCoroutine(manager.TransitionRoutine(nextTileset, true));
    }
}
