using System.Collections;
using OrvexEngine;

// A racer's one-shot effect: shown at the racer's anchor under the display
// parent, and parked under the park parent once its particles have died.
public sealed class RacerEffects : BaseBehaviour
{
    // Plays the effect of the racer named by the event's one argument.
    public const string PlayEvent = "RacerEffectPlay";

    public GameObject racer;
    public GameObject effectObject;
    public Component effectAnchor;
    public GameObject displayParent;
    public GameObject parkParent;

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(PlayEvent, this, OnPlay);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void OnPlay(EventPayload payload)
    {
        if (!payload.Is<GameObject>(0) || payload.Get<GameObject>(0) != racer || racer == null)
            return;
        if (effectObject == null)
            return;
        Transform effect = effectObject.transform;
        if (effectAnchor != null)
        {
            effect.parent = effectAnchor.transform;
            effect.localPosition = Vector3.zero;
            effect.localRotation = Quaternion.identity;
        }
        MoveKeepingLocal(effect, displayParent);
        effectObject.SetActive(true);
        StartCoroutine(CreatePlayAndPark(effectObject));
    }

    static void MoveKeepingLocal(Transform moved, GameObject parent)
    {
        if (parent == null)
            return;
        Vector3 position = moved.localPosition;
        Quaternion rotation = moved.localRotation;
        moved.parent = parent.transform;
        moved.localPosition = position;
        moved.localRotation = rotation;
    }

    public IEnumerator CreatePlayAndPark(GameObject effect)
    {
        return PlayAndPark(effect);
    }

    IEnumerator PlayAndPark(GameObject effect)
    {
        ParticleSystem particles = effect != null ? effect.GetComponent<ParticleSystem>() : null;
        while (particles != null && particles.IsAlive())
            yield return new WaitForEndOfFrame();
        // An effect destroyed while it played has nothing to park.
        if (effect == null)
            yield break;
        effect.SetActive(false);
        MoveKeepingLocal(effect.transform, parkParent);
    }
}
