using OrvexEngine;

// The race scene's holder of the shared stats record: from its start the
// record's base values follow the save, the timed award counts race time for
// the life of the object, and each hit of the player's racer pays the
// record's hit bonus.
public sealed class DefinitionRecordHost : BaseBehaviour
{
    // Broadcast by a racer controller with its racer's game object first.
    public const string RacerHitEvent = RacerController.RacerCrashed;

    public override void Start()
    {
        base.Start();
        DefinitionRecord record = DefinitionRecord.Instance;
        EventBus.AddListener(RacerHitEvent, this, OnRacerHit);
        // The enabled flags are all set when the record is made, so the first
        // recomputation already counts every perk.
        StartCoroutine(record.WaitForSaveData());
        StartCoroutine(record.RunTimedBonus());
        Debug.Log("DefinitionRecord: " + record.recordId + " started");
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void OnRacerHit(EventPayload payload)
    {
        GameObject racer = payload.Count > 0 && payload.Is<GameObject>(0) ? payload.Get<GameObject>(0) : null;
        if (racer != null && racer == RaceSession.PlayerObject)
            StartCoroutine(DefinitionRecord.Instance.GrantStatBonus());
    }
}
