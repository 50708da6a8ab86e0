using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A box that racers drive through on the track: its visuals built over
// frames and the pull of a racer into it (its collection in
// PowerupBoxBursts.cs). A racer destroyed while a routine holds it ends that
// routine.
public sealed partial class PowerupBox
{
    public const string BoxReadyEvent = "PowerupBoxReady";
    public const string BoxCollectedEvent = "PowerupBoxCollected";
    public const string BurstItemType = "burst";
    public const string DelayedBurstItemType = "delayed_burst";
    // Collectors with this tag never set off a delayed burst.
    public const string BurstExclusionTag = "NoBurst";
    public const string EffectChildName = "BurstRoot";
    public const float RespawnSeconds = 3.0f;
    public const float BurstRadius = 5.0f;
    public const int BurstSettleFrames = 5;
    static readonly Vector3 ShadowParking = Vector3.down * 100000.0f;

    public string itemType;
    public System.Action<GameObject> respawnCallback;
    public GameObject visual;
    public ParticleSystem burstEffect;
    public GameObject shadow;
    public ParticleSystem effectRoot;
    public ILaneFollower pathAnchor;
    public List<GameObject> pulledRacers = new List<GameObject>();
    public List<Transform> passedTransforms = new List<Transform>();
    public float refreshValue;
    public float burstDelay;
    public float spawnTimer;
    // Can be collected (the engine's component keeps the plain name).
    public bool collectable = true;
    public bool collected;
    public object extraValue;

    public IEnumerator CreateBuildVisuals(GameObject shadowParent, PowerupBoxTemplates templates, string type,
                                          bool announce)
    {
        return BuildVisuals(shadowParent, templates, type, announce);
    }

    public IEnumerator CreatePullRacer(GameObject racer, float duration)
    {
        return PullRacer(racer, duration);
    }

    public void StartPullRacer(GameObject racer, float duration)
    {
        StartCoroutine(PullRacer(racer, duration));
    }

    IEnumerator BuildVisuals(GameObject shadowParent, PowerupBoxTemplates templates, string type, bool announce)
    {
        yield return new WaitForEndOfFrame();
        itemType = type;
        GameObject visualCopy = CopyOf(templates != null ? templates.visualPrefab : null, CachedTransform,
                                       Vector3.zero);
        yield return new WaitForEndOfFrame();
        if (visualCopy != null && !collected)
            visualCopy.SetActive(true);
        GameObject effectCopy = null;
        GameObject shadowCopy = null;
        if (!RaceServices.IsLowEndDevice)
        {
            yield return new WaitForEndOfFrame();
            effectCopy = CopyOf(templates != null ? templates.effectPrefab : null, CachedTransform, Vector3.zero);
            effectRoot = EffectRootOf(effectCopy);
            yield return new WaitForEndOfFrame();
            if (effectCopy != null)
                effectCopy.SetActive(true);
            yield return new WaitForEndOfFrame();
            // A shadow parent removed meanwhile gets no shadow.
            if (shadowParent != null)
                shadowCopy = CopyOf(templates != null ? templates.shadowPrefab : null, shadowParent.transform,
                                    ShadowParking);
            yield return new WaitForEndOfFrame();
            if (shadowCopy != null)
                shadowCopy.SetActive(true);
        }
        if (announce)
            EventBus.Broadcast(BoxReadyEvent, CachedGameObject);
        visual = visualCopy;
        burstEffect = effectCopy != null ? effectCopy.GetComponent<ParticleSystem>() : null;
        shadow = shadowCopy;
    }

    // An inactive copy of the prefab under parent; the prefab keeps its own state.
    static GameObject CopyOf(GameObject prefab, Transform parent, Vector3 localPosition)
    {
        if (prefab == null)
            return null;
        bool wasActive = prefab.activeSelf;
        prefab.SetActive(false);
        var copy = Instantiate(prefab) as GameObject;
        prefab.SetActive(wasActive);
        if (copy == null)
            return null;
        copy.name = prefab.name;
        copy.transform.parent = parent;
        copy.transform.localPosition = localPosition;
        copy.transform.localRotation = Quaternion.identity;
        return copy;
    }

    static ParticleSystem EffectRootOf(GameObject effect)
    {
        Transform child = effect != null ? effect.transform.Find(EffectChildName) : null;
        return child != null ? child.GetComponent<ParticleSystem>() : null;
    }

    IEnumerator PullRacer(GameObject racer, float duration)
    {
        if (racer == null || pulledRacers.Contains(racer))
            yield break;
        pulledRacers.Add(racer);
        ILaneFollower follower = RaceServices.FindFollower(racer);
        if (follower != null)
            follower.Stopped = true;
        Vector3 start = racer.transform.position;
        for (float remaining = duration; remaining > 0f; remaining -= Time.deltaTime)
        {
            racer.transform.position = Vector3.Lerp(start, CachedTransform.position, 1f - remaining / duration);
            yield return new WaitForEndOfFrame();
            if (racer == null)
            {
                pulledRacers.RemoveAll(pulled => pulled == null);
                yield break;
            }
        }
        var place = follower as ITrackPlaceCopy;
        if (place != null && pathAnchor != null)
            place.CopyPlaceFrom(pathAnchor);
        if (follower != null)
            follower.Stopped = false;
        CollectFor(racer.GetComponent<Collider>());
    }
}
