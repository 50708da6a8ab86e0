using OrvexEngine;

// A cue the player rides through is the context the level's trigger rules
// are evaluated with; which cue a track gives is its data.
public partial class RaceSession
{
    void OnCue(EventPayload payload)
    {
        if (!payload.Is<string>(0) || !SingletonBehaviour<RuleManager>.Exists)
            return;
        string cue = payload.Get<string>(0);
        Debug.Log("RaceSession: the trigger rules are evaluated with the cue " + cue);
        SingletonBehaviour<RuleManager>.Instance.EvaluateWithContext(cue);
    }
}
