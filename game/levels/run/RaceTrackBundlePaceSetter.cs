using System.Collections;
using OrvexEngine;

// The tutorial race's pace setter: the track bundle's racer with the game's
// PaceSetterInput, made beside the player's racer in its lane and put a
// little ahead of the player once the start gate releases the race, as the
// gate puts the computer racers. Outside a tutorial race, and in a
// two-player race (which stays the same on both devices), none is made.
public partial class RaceTrackBundle
{
    // [GameObject pace setter] once it is made, before it rides.
    public const string PaceSetterMadeEvent = "TrackPaceSetterMade";
    // [GameObject pace setter] once it rides ahead of the player.
    public const string PaceSetterAheadEvent = "TrackPaceSetterAhead";

    // The bundle's pace setter prefab.
    public string paceSetterName = "PaceSetter";
    // How far ahead of the player it starts, in node steps, and its speed.
    public float paceSetterLead = 1.2f;
    public float paceSetterSpeed = 20f;
    // Its name and body colour; empty and clear keep the prefab's.
    public string paceSetterRacerName = "";
    public Color paceSetterColour = Color.clear;

    SplineFollower paceFollower;

    public GameObject PaceSetter { get; private set; }

    // Whether this race has a pace setter; a race without one ends the
    // tutorial's race part at once.
    static bool WantsPaceSetter()
    {
        if (Tutorial.IsRunning() && MultiplayerState.Mode == MultiplayerMode.None)
            return true;
        Tutorial.EndRace();
        return false;
    }

    IEnumerator MakePaceSetter(AssetBundle bundle, GameObject player)
    {
        var prefab = bundle.Load(paceSetterName, typeof(GameObject)) as GameObject;
        if (prefab == null || player == null)
        {
            Debug.LogError("RaceTrackBundle: the track bundle has no " + paceSetterName + "; the tutorial race has no pace setter");
            Tutorial.BeginRace(null);
            yield break;
        }
        PaceSetter = (GameObject)Instantiate(prefab);
        // Its input stops for good on a frame outside a tutorial race.
        Tutorial.BeginRace(PaceSetter.GetComponent<PaceSetterInput>());
        PaceSetter.tag = RacerTags.RivalTag;
        paceFollower = PaceSetter.GetComponent<SplineFollower>();
        paceFollower.spline = player.GetComponent<SplineFollower>().spline;
        paceFollower.baseSpeed = paceSetterSpeed;
        EventBus.AddListener(StartGate.RacersReleased, this, payload => StartCoroutine(PlacePaceSetterAhead()));
        NameAndColour(PaceSetter, paceSetterRacerName, paceSetterColour.a > 0f ? (Color?)paceSetterColour : null);
        EventBus.Broadcast(PaceSetterMadeEvent, PaceSetter);
        PaceSetter.SetActive(true);
        yield return null;
        paceFollower.SetFollowing(true);
    }

    // The gate spreads its racers the frame after the release; the pace
    // setter then rides ahead of the player in its lane.
    IEnumerator PlacePaceSetterAhead()
    {
        yield return new WaitForEndOfFrame();
        yield return new WaitForEndOfFrame();
        if (paceFollower == null || RaceSession.PlayerObject == null)
            yield break;
        ILanePlacement player = RaceSession.PlayerObject.GetComponent<SplineFollower>();
        ILanePlacement own = paceFollower;
        float fraction = player.GetSegmentFraction() + paceSetterLead;
        int steps = (int)fraction;
        own.PlaceOnLane(RaceServices.FindFollower(RaceSession.PlayerObject).LaneIndex, player.NodeIndex, steps, fraction - steps);
        paceFollower.ResetSpeed(paceSetterSpeed, true);
        own.SetRunning(true);
        PaceSetter.GetComponent<RacerController>().inputBlocked = false;
        EventBus.Broadcast(PaceSetterAheadEvent, PaceSetter);
    }
}
