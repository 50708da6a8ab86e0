using System.Collections;
using OrvexEngine;

// The race camera's director, one per race scene on the camera the race is
// seen through. It follows the player's racer from behind, level with the
// road so that a jump shows, and stands in front of the podium while the
// podium shows. Its start sequence, which the start gate waits for, shows
// the lined-up racers for a fixed time, through a grid view of its own from
// the staging on, as the gate has the main camera off. The finish line plays its cinematic:
// the picture goes to the cinematic rig (an animated second camera below the
// race session's object) for exactly as long as the rig's animation plays.
// While the player's boost runs the camera's boost effect (an image effect
// on the same camera, off otherwise) is switched on.
public sealed partial class CameraDirector : SingletonBehaviour<CameraDirector>
{
    public const string StartSequenceStarted = "StartSequenceStarted";
    public const string StartSequenceEnded = "StartSequenceEnded";
    public const string RigChildName = "CinematicRig";

    // Seconds the start sequence shows the lined-up racers without a rig.
    public float startSequenceSeconds = 1.0f;
    public Camera viewCamera;
    public CinematicRig cinematicRig;
    public MonoBehaviour boostEffect;
    // Where the camera rides from the player (its height over the road's
    // level), and from the podium while it shows.
    public Vector3 followOffset = new Vector3(0f, 4f, -9f);
    public Vector3 podiumOffset = new Vector3(0f, 3.5f, -9f);
    GameObject followed;
    bool podiumStarted;

    // The race session's object, below which the rig is found.
    public static System.Func<GameObject> SessionObject = () =>
        SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance.gameObject : null;

    public override void Start()
    {
        viewCamera = null;
        cinematicRig = null;
        EventBus.AddListener(RaceEvents.RaceStart, this, p => FindViewCamera());
        EventBus.AddListener(StartGate.RaceStaging, this, p => ShowGrid());
        EventBus.AddListener(RaceEvents.BoostStarted, this, p => ShowBoost(p, true));
        EventBus.AddListener(RaceEvents.BoostEnded, this, p => ShowBoost(p, false));
        EventBus.AddListener(PodiumLogic.PodiumStarted, this, p => podiumStarted = true);
        StartCoroutine(FindRig());
    }

    // After the racers have moved: behind the player, or before the podium.
    public void LateUpdate()
    {
        if (podiumStarted && PodiumLogic.IsShowing && PodiumLogic.HasInstance)
        {
            CachedTransform.position = PodiumLogic.Instances[0].transform.position + podiumOffset;
            return;
        }
        IRaceSessionService session = RaceServices.Session;
        GameObject player = session != null ? session.PlayerObject : null;
        if (player == null)
            return;
        if (player != followed)
        {
            followed = player;
            Debug.Log("CameraDirector: following " + player.name);
        }
        Vector3 position = player.transform.position;
        CachedTransform.position = new Vector3(position.x, 0f, position.z) + followOffset;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        DropGridView();
        base.OnDestroy();
    }

    // The rig is the finish's: only the finish line plays it.
    public IEnumerator StartSequence()
    {
        EventBus.Broadcast(StartSequenceStarted);
        yield return new WaitForSeconds(startSequenceSeconds);
        EventBus.Broadcast(StartSequenceEnded);
        // On the main camera's object the grid gives way as it comes back on.
        if (CachedGameObject.activeInHierarchy)
            HideGrid();
    }

    // Without its own camera the director switches itself off.
    public void FindViewCamera()
    {
        viewCamera = GetComponent<Camera>();
        if (viewCamera != null)
            return;
        Debug.LogError("CameraDirector: " + name + " has no camera");
        enabled = false;
    }

    // Only the player's boost is seen through this camera; the computer
    // racers' boosts leave it alone.
    void ShowBoost(EventPayload payload, bool on)
    {
        if (boostEffect == null || payload.Count < 1 || !payload.Is<GameObject>(0))
            return;
        GameObject racer = payload.Get<GameObject>(0);
        IRaceSessionService session = RaceServices.Session;
        if (racer == null || session == null || racer != session.PlayerObject)
            return;
        boostEffect.enabled = on;
    }

    public IEnumerator CreateFindRig()
    {
        return FindRig();
    }

    // Waits frame by frame for the session and its rig child; a child without
    // the rig component is waited on too, never spun on within a frame.
    IEnumerator FindRig()
    {
        cinematicRig = null;
        while (cinematicRig == null)
        {
            GameObject session = SessionObject();
            Transform child = session != null ? session.transform.Find(RigChildName) : null;
            if (child != null)
            {
                cinematicRig = child.GetComponent<CinematicRig>();
                child.gameObject.SetActive(false);
            }
            if (cinematicRig == null)
                yield return new WaitForEndOfFrame();
        }
    }

    public IEnumerator CreatePlayCinematic()
    {
        return PlayCinematic();
    }

    // Before the rig was found there is nothing to play: logged, and the
    // caller goes on at once.
    IEnumerator PlayCinematic()
    {
        if (cinematicRig == null)
        {
            Debug.LogError("CameraDirector: no cinematic rig was found");
            yield break;
        }
        yield return StartCoroutine(CreateRunWithRig(cinematicRig.CreatePlayAnimation()));
    }

    public IEnumerator CreateRunWithRig(IEnumerator inner)
    {
        return RunWithRig(inner);
    }

    IEnumerator RunWithRig(IEnumerator inner)
    {
        CinematicRig rig = cinematicRig;
        if (viewCamera != null)
            viewCamera.enabled = false;
        if (rig != null)
            rig.gameObject.SetActive(true);
        Debug.Log("CameraDirector: the cinematic plays frame " + Time.frameCount);
        yield return StartCoroutine(inner);
        if (rig != null)
            rig.gameObject.SetActive(false);
        if (viewCamera != null)
            viewCamera.enabled = true;
        Debug.Log("CameraDirector: the cinematic is over frame " + Time.frameCount);
    }
}
