using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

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
