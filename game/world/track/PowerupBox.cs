using System.Collections.Generic;
using OrvexEngine;

// A power-up box the power-up manager spawns at a racer (its anchor): any
// other racer that runs into it takes it, is bumped and slowed, and the
// anchor is credited. Uncollected, it bursts after its lifetime.
public sealed partial class PowerupBox : TrackInteractable
{
    public const string BoxTakenFromAnchor = "BoxTakenFromAnchor";
    public const string RacerBumped = "RacerBumped";
    // The kind of boxes anchored to racers other than the player while the
    // kind override is on.
    public static string DefaultKindName = "RacerKind1";
    public const float DestroyDelay = 3.0f;

    // The model and burst of each racer kind, in this order.
    public static readonly string[] KindOrder =
    {
        "RacerKind4", "RacerKind1", "RacerKind3", "RacerKind5", "RacerKind6", "RacerKind7", "RacerKind2",
    };
    static Dictionary<string, int> kindIndex;

    public GameObject[] models = new GameObject[KindOrder.Length];
    public ParticleSystem[] bursts = new ParticleSystem[KindOrder.Length];
    public GameObject anchor;
    public string kindName = "RacerKind1";
    public float lifetime = 5.0f;
    public bool assigned;
    public float slowDuration;
    bool destructionScheduled;

    public static int IndexOfKind(string name)
    {
        if (kindIndex == null)
        {
            kindIndex = new Dictionary<string, int>();
            for (int i = 0; i < KindOrder.Length; ++i)
                kindIndex[KindOrder[i]] = i;
        }
        int index;
        return name != null && kindIndex.TryGetValue(name, out index) ? index : -1;
    }

    public void Assign(GameObject anchorObject)
    {
        kindName = ChooseKind(anchorObject);
        anchor = anchorObject;
        assigned = true;
        int chosen = IndexOfKind(kindName);
        for (int i = 0; i < models.Length; ++i)
            if (models[i] != null)
                models[i].SetActive(i == chosen);
    }

    static string ChooseKind(GameObject anchorObject)
    {
        var loadout = anchorObject != null ? anchorObject.GetComponent<RacerLoadout>() : null;
        string id = loadout != null ? loadout.firstDefinitionId : null;
        PowerupKindOverride kindOverride = PowerupKindOverride.Exists ? PowerupKindOverride.Instance : null;
        if (kindOverride != null && kindOverride.enabled)
        {
            if (!RacerTags.IsPlayer(anchorObject))
                return DefaultKindName;
            if (kindOverride.scriptedKinds)
                return kindOverride.NextScriptedKind();
        }
        DefinitionEntry entry = id != null ? GameDataTables.Instance.TryGetEntry(0, id) : null;
        return entry != null ? entry.powerupKind : null;
    }

    // An anchored box is taken by any racer but its anchor; a track box
    // (never anchored) is collected by the first racer through it.
    public void OnTriggerEnter(Collider other)
    {
        if (!IsRacer(other))
            return;
        if (!assigned)
        {
            if (collectable && !collected)
                CollectFor(other);
            return;
        }
        if (other.gameObject != anchor)
            TakeBy(other.gameObject);
    }

    public void TakeBy(GameObject collector)
    {
        Debug.Log("PowerupBox: " + (collector != null ? collector.name : "nobody") + " takes the box of " +
                  (anchor != null ? anchor.name : "nothing") + " frame " + Time.frameCount);
        EventBus.Broadcast(RacerBumped, collector);
        var follower = RaceServices.FindFollower(collector) as ISlowableFollower;
        if (follower != null)
            follower.SlowTimer = slowDuration;
        Collect();
        EventBus.Broadcast(BoxTakenFromAnchor, anchor);
    }

    // Only an anchored box bursts on its own; a track box waits for racers.
    public void Update()
    {
        if (!assigned)
            return;
        lifetime -= Time.deltaTime;
        if (lifetime < 0f)
            Collect();
    }

    public void Collect()
    {
        Collider own = CachedCollider;
        if (own != null)
            own.enabled = false;
        int index = IndexOfKind(kindName);
        if (index >= 0)
        {
            if (index < models.Length && models[index] != null)
                models[index].SetActive(false);
            if (index < bursts.Length && bursts[index] != null)
                bursts[index].Play(true);
        }
        if (destructionScheduled)
            return;
        destructionScheduled = true;
        Destroy(CachedGameObject, DestroyDelay);
    }
}
