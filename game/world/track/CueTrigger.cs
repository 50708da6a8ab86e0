using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// The player's racer entering the trigger asks the race for a cue.
public sealed class CueTrigger : BaseBehaviour
{
    public const string CueRequest = "CueRequest";

    public string cueText;

    public void OnTriggerEnter(Collider other)
    {
        if (other != null && other.CompareTag(RacerTags.PlayerTag))
            EventBus.Broadcast(CueRequest, cueText);
    }
}

// The player's racer entering the trigger counts towards a mission.
public sealed class MissionTrigger : BaseBehaviour
{
    public const string MissionTriggerEntered = "MissionTriggerEntered";

    public string missionItemId;

    public void OnTriggerEnter(Collider other)
    {
        if (other != null && other.CompareTag(RacerTags.PlayerTag))
            EventBus.Broadcast(MissionTriggerEntered, missionItemId);
    }
}

// Switches on both animators of a computer racer when it starts or is enabled.
public sealed class RacerAnimatorEnabler : BaseBehaviour
{
    public const string AnimatorsEnabled = "AnimatorsEnabled";

    public GameObject racerObject;

    public override void Start()
    {
        Announce();
    }

    public void OnEnable()
    {
        Announce();
    }

    void Announce()
    {
        if (racerObject != null && !racerObject.CompareTag(RacerTags.PlayerTag))
            EventBus.Broadcast(AnimatorsEnabled, racerObject, true);
    }
}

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

// A track object that is there in a race only while the player holds the
// contact mission, and then only with its chance.
public sealed class MissionGatedObject : BaseBehaviour
{
    // The objective the mission manager advances on every ContactCueA.
    public const string ContactMissionObjective = "contact_cue_a";

    // The objectives of the player's current missions, in order; null while
    // no mission manager exists.
    public static Func<IEnumerable<string>> CurrentObjectives = ReadMissionManager;

    public float appearChance = 70.0f;

    public override void Start()
    {
        StartCoroutine(AppearRoutine());
    }

    public static IEnumerable<string> ReadMissionManager()
    {
        if (!GeneralMissionManager.Exists)
            return null;
        var objectives = new List<string>();
        foreach (GeneralMissionManager.MissionProgress entry in GeneralMissionManager.Instance.GetActiveProgress())
            if (entry != null && entry.Mission != null)
                objectives.Add(entry.Mission.StatKey);
        return objectives;
    }

    public bool IsMissionHeld()
    {
        IEnumerable<string> objectives = CurrentObjectives != null ? CurrentObjectives() : null;
        if (objectives == null)
            return false;
        foreach (string objective in objectives)
            if (string.Equals(objective, ContactMissionObjective, StringComparison.Ordinal))
                return true;
        return false;
    }

    public bool RollAppearance()
    {
        return appearChance / 100f >= Random.value;
    }

    IEnumerator AppearRoutine()
    {
        while (!RaceServices.SessionExists)
            yield return new WaitForEndOfFrame();
        bool held = IsMissionHeld();
        bool lucky = RollAppearance();
        Debug.Log("MissionGatedObject: " + name + (held ? " is the contact mission's" : " waits for the contact mission") +
                  (held && lucky ? "; shown" : "; hidden"));
        CachedGameObject.SetActive(held && lucky);
    }
}
