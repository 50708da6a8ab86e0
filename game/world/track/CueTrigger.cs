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
