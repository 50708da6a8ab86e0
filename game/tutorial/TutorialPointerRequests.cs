using OrvexEngine;

// Places the tutorial pointer where a screen asks for it by event: in front
// of an object seen through a camera ("TutorialPointerShowAt" [target,
// style, camera, layer name]) or attached to one ("TutorialPointerShow"
// [target, style]); "TutorialPointerHide" hides it. With highlights set it
// answers the screens' tutorial highlight instead ("TutorialHighlight"
// [target, hint key, ...], attached the same way; "TutorialHighlightDismiss"
// hides it), so that a screen's own pointer and the menu's do not both
// answer one request. The target is a game object or one of its
// components; a request without one is named in an error and places
// nothing. The style named by secondLookStyle shows the pointer's second
// marker, any other its first.
public sealed class TutorialPointerRequests : MonoBehaviour
{
    public const string ShowEvent = "TutorialPointerShow";
    public const string ShowAtEvent = "TutorialPointerShowAt";
    public const string HideEvent = "TutorialPointerHide";
    public const string HighlightEvent = "TutorialHighlight";
    public const string HighlightDismissEvent = "TutorialHighlightDismiss";

    public TutorialPointer pointer;
    public bool highlights;
    public string secondLookStyle = string.Empty;
    public float offsetX;
    public float offsetY;
    public float delay;

    public void Awake()
    {
        if (pointer == null)
            pointer = GetComponent<TutorialPointer>();
        if (highlights)
        {
            EventBus.AddListener(HighlightEvent, this, OnShow);
            EventBus.AddListener(HighlightDismissEvent, this, p => Hide());
            return;
        }
        EventBus.AddListener(ShowAtEvent, this, OnShowAt);
        EventBus.AddListener(ShowEvent, this, OnShow);
        EventBus.AddListener(HideEvent, this, p => Hide());
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void OnShowAt(EventPayload payload)
    {
        TutorialPointerPlacement placement = Placement(payload, false);
        if (placement == null)
            return;
        placement.camera = payload.Count > 2 ? payload.Get<object>(2) as Camera : null;
        placement.layerName = payload.Count > 3 ? payload.Get<object>(3) as string : null;
        pointer.Show(placement);
    }

    public void OnShow(EventPayload payload)
    {
        TutorialPointerPlacement placement = Placement(payload, true);
        if (placement != null)
            pointer.Show(placement);
    }

    public void Hide()
    {
        if (pointer == null)
            return;
        pointer.busy = false;
        pointer.gameObject.SetActive(false);
    }

    TutorialPointerPlacement Placement(EventPayload payload, bool attach)
    {
        Transform target = TargetOf(payload.Count > 0 ? payload.Get<object>(0) : null);
        if (pointer == null || target == null)
        {
            Debug.LogError("TutorialPointerRequests: " + (pointer == null ? "no pointer to place" : "a pointer request without a target"));
            return null;
        }
        string style = payload.Count > 1 ? payload.Get<object>(1) as string : null;
        return new TutorialPointerPlacement {
            target = target,
            attach = attach,
            delay = delay,
            offsetX = offsetX,
            offsetY = offsetY,
            look = !string.IsNullOrEmpty(secondLookStyle) && style == secondLookStyle ? 1 : 0,
        };
    }

    static Transform TargetOf(object target)
    {
        var go = target as GameObject;
        if (go != null)
            return go.transform;
        var component = target as Component;
        return component != null ? component.transform : null;
    }
}
