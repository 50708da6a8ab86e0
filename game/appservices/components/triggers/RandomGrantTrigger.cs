using System;
using System.Collections.Generic;
using OrvexEngine;

// A one-shot pickup: when the player enters, names are drawn from the
// candidates, the value paired with a drawn name is unlocked, and the
// component turns itself off.
public class RandomGrantTrigger : BaseBehaviour
{
    public const string PlayerTag = "Player";

    public List<string> names = new List<string>();
    public List<string> values = new List<string>();
    public string defaultChoice;

    // Engine random integer in [min, max); a test sets another.
    public static Func<int, int, int> Draw = (min, max) => OrvexEngine.Random.Range(min, max);

    public List<string> BuildCandidates()
    {
        List<string> source = GrantServices.CandidateNames != null ? GrantServices.CandidateNames() : null;
        return source != null ? new List<string>(source) : new List<string>();
    }

    public string PairedValue(string name)
    {
        for (int i = 0; i < names.Count; ++i)
            if (string.Equals(names[i], name, StringComparison.Ordinal))
                return i < values.Count ? values[i] : null;
        return null;
    }

    // Contacts still reach a disabled component: the guard keeps it one-shot.
    public void OnTriggerEnter(Collider other)
    {
        if (!enabled || other.tag != PlayerTag)
            return;
        string choice = Choose();
        object item = GrantServices.FindUnlockable != null ? GrantServices.FindUnlockable(choice) : null;
        if (item != null && GrantServices.Unlock != null)
        {
            GrantServices.Unlock(item);
            Debug.Log("Random grant: " + other.name + " unlocks " + choice);
        }
        else if (item == null)
            Debug.LogError("Random grant: no unlockable named " + choice);
        enabled = false;
    }

    // The upper bound leaves the last index out, so the last candidate is
    // always drawn last.
    public string Choose()
    {
        List<string> candidates = BuildCandidates();
        string choice = defaultChoice;
        while (choice != null && candidates.Count > 0)
        {
            int i = candidates.Count == 1 ? 0 : Draw(0, candidates.Count - 1);
            string drawn = candidates[i];
            candidates.RemoveAt(i);
            if (names.Contains(drawn))
                choice = PairedValue(drawn);
        }
        return choice;
    }
}
