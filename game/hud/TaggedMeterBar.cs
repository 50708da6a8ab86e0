using OrvexEngine;

// A race HUD bar following one racer's meter: it reacts only to events whose
// racer (payload 0) carries this object's tag. A derived class wires the
// handlers to the events.
public class TaggedMeterBar : BaseBehaviour
{
    public GameObject indicator;
    public SlicedSprite bar;
    public float minHeight;
    public float maxHeight;
    public float heightRange = -1f;

    public override bool MatchesOwnGameObject(EventPayload payload)
    {
        GameObject racer = payload.Get<GameObject>(0);
        return racer != null && racer.CompareTag(tag);
    }

    // Not clamped: a fraction past 1 draws past maxHeight.
    public void SetFill(float fraction)
    {
        if (heightRange == -1f)
            heightRange = maxHeight - minHeight;
        if (bar != null)
        {
            bar.SetDimensions(bar.width, minHeight + heightRange * fraction);
            if (!bar.gameObject.activeSelf)
                bar.gameObject.SetActive(true);
        }
    }

    public void OnFill(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload))
            SetFill(payload.Get<float>(1));
    }

    public void OnShowIndicator(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload) && indicator != null)
            indicator.SetActive(true);
    }

    public void OnHideIndicator(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload) && indicator != null)
            indicator.SetActive(false);
    }

    public void OnRaceStarted(EventPayload payload)
    {
        if (indicator != null)
            indicator.SetActive(false);
    }

    public override void Start()
    {
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
