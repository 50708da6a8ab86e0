using OrvexEngine;

// A row of markers that light up one after another as the track-world
// controller's count goes down: the total is its remaining count at start,
// and each progress event updates the marker for the count it carries.
public class ProgressMarkers : BaseBehaviour
{
    public GameObject counterObject;
    public ProgressMarker[] markers;
    public int total;

    public override void Start()
    {
        counterObject = GameObject.Find(TrackEvents.ControllerObjectName);
        TrackWorldController controller =
            counterObject != null ? counterObject.GetComponent<TrackWorldController>() : null;
        total = controller != null ? controller.RemainingCount : 0;
        Debug.Log("ProgressMarkers: total " + total);
        EventBus.AddListener(TrackEvents.CountProgress, this, p => UpdateMarker(p.Get<int>(0)));
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // The marker a count lights: counts up to one step light the last,
    // the total or more the first.
    public static int MarkerIndex(int count, int total, int markerCount)
    {
        float step = (float)total / markerCount;
        int k = Mathf.Max(Mathf.CeilToInt(count / step), 1);
        return Mathf.Max(markerCount - k, 0);
    }

    public void UpdateMarker(int count)
    {
        if (markers == null || markers.Length == 0)
            return;
        ProgressMarker marker = markers[MarkerIndex(count, total, markers.Length)];
        if (marker == null)
            return;
        if (marker.effectObject != null)
        {
            marker.effectObject.SetActive(false);
            marker.effectObject.SetActive(true);
        }
        if (marker.hiddenObject != null)
            marker.hiddenObject.SetActive(false);
        if (marker.animatedObject != null && !string.IsNullOrEmpty(marker.animationName))
        {
            Animation animation = marker.animatedObject.GetComponent<Animation>();
            if (animation != null)
                animation.Play(marker.animationName);
        }
    }
}
