using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// Throws every racer that enters it into the air; hides its parent at the
// race start when it lies too close to the player's start.
public sealed class LaunchPad : BaseBehaviour
{
    public float jumpHeight;

    public override void Start()
    {
        EventBus.AddListener(RaceEvents.RaceStart, this, OnRaceStart);
        if (CachedRigidbody != null)
            CachedRigidbody.isKinematic = true;
        if (CachedCollider != null)
            CachedCollider.isTrigger = true;
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other != null && (other.CompareTag(RacerTags.PlayerTag) || other.CompareTag(RacerTags.OpponentTag)))
            EventBus.Broadcast(RaceEvents.LaunchRequest, other.gameObject, jumpHeight);
    }

    void OnRaceStart(EventPayload payload)
    {
        Transform parent = CachedTransform.parent;
        if (parent != null && StartAreaClearance.NearTheStart(CachedTransform.position))
            parent.gameObject.SetActive(false);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
