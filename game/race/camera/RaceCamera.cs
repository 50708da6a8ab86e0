using System.Collections;
using OrvexEngine;

// The race's camera controller, one per race scene on the camera the race
// is seen through. At the finish it hands the picture to the cinematic rig,
// an animated second camera below the race session's object, for exactly as
// long as the rig's animation plays.
public sealed class RaceCamera : SingletonBehaviour<RaceCamera>
{
    public const string RigChildName = "CinematicRig";

    public Camera viewCamera;
    public CinematicRig cinematicRig;

    // The race session's object, below which the rig is found.
    public static System.Func<GameObject> SessionObject = () =>
        SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance.gameObject : null;

    public override void Start()
    {
        viewCamera = null;
        cinematicRig = null;
        EventBus.AddListener(RaceEvents.RaceStart, this, p => FindViewCamera());
        StartCoroutine(FindRig());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // Without its own camera the controller switches itself off.
    public void FindViewCamera()
    {
        viewCamera = GetComponent<Camera>();
        if (viewCamera != null)
            return;
        Debug.LogError("RaceCamera: " + name + " has no camera");
        enabled = false;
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
            Debug.LogError("RaceCamera: no cinematic rig was found");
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
        yield return StartCoroutine(inner);
        if (rig != null)
            rig.gameObject.SetActive(false);
        if (viewCamera != null)
            viewCamera.enabled = true;
    }
}
