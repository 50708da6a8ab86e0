using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// How a track box is collected: the burst kinds burst, the others hide and
// come back through the respawn when the box has a respawn callback.
public sealed partial class PowerupBox
{
    public IEnumerator CreateRespawn()
    {
        return Respawn();
    }

    public IEnumerator CreateBurst()
    {
        return Burst();
    }

    public IEnumerator CreateDelayedBurst(Collider collector)
    {
        return DelayedBurst(collector);
    }

    public float DrawValue()
    {
        return Random.value;
    }

    // Collected by a racer's collider: the burst kinds burst, any other kind
    // hides, plays its effect and comes back through Respawn.
    public void CollectFor(Collider collector)
    {
        if (itemType == BurstItemType)
        {
            StartCoroutine(Burst());
            return;
        }
        if (itemType == DelayedBurstItemType)
        {
            if (collector == null || !collector.CompareTag(BurstExclusionTag))
                StartCoroutine(DelayedBurst(collector));
            return;
        }
        // Collected once until it comes back, however many racers reach it.
        if (collected)
            return;
        Collider own = CachedCollider;
        if (own != null)
            own.enabled = false;
        HideAndPlay();
        StopAnchor();
        EventBus.Broadcast(BoxCollectedEvent, CachedGameObject, itemType, extraValue);
        StartCoroutine(Respawn());
        collected = true;
        collectable = false;
    }

    IEnumerator Respawn()
    {
        yield return new WaitForSeconds(RespawnSeconds);
        passedTransforms = new List<Transform>();
        if (respawnCallback == null)
        {
            Destroy(CachedGameObject);
            yield break;
        }
        respawnCallback(CachedGameObject);
        if (visual != null)
            visual.SetActive(true);
        refreshValue = DrawValue();
        spawnTimer = 0f;
        Collider own = CachedCollider;
        if (own != null)
            own.enabled = true;
        collectable = true;
        collected = false;
    }

    IEnumerator Burst()
    {
        if (collected)
            yield break;
        var sphere = CachedCollider as SphereCollider;
        if (sphere != null)
            sphere.radius = BurstRadius;
        HideAndPlay();
        StopAnchor();
        EventBus.Broadcast(BoxCollectedEvent, CachedGameObject, itemType, extraValue);
        Destroy(CachedGameObject, DestroyDelay);
        collected = true;
        for (int i = 0; i < BurstSettleFrames; ++i)
            yield return new WaitForEndOfFrame();
        collectable = false;
    }

    IEnumerator DelayedBurst(Collider collector)
    {
        if (!collectable)
            yield break;
        collectable = false;
        EventBus.Broadcast(BoxCollectedEvent, CachedGameObject, itemType, extraValue);
        if (collector != null && (collector.CompareTag(RacerTags.PlayerTag) || collector.CompareTag(RacerTags.OpponentTag)))
            yield return new WaitForSeconds(burstDelay);
        HideAndPlay();
        Destroy(CachedGameObject, DestroyDelay);
        collected = true;
    }

    void HideAndPlay()
    {
        if (visual != null)
            visual.SetActive(false);
        if (burstEffect != null)
            burstEffect.Play();
    }

    void StopAnchor()
    {
        if (pathAnchor != null)
            pathAnchor.Stopped = true;
    }
}
