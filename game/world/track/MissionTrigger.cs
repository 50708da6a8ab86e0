using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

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
