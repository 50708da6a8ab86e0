using System.Collections;
using OrvexEngine;

// A racer's three class abilities, slots 0, 1 and 2.
public sealed class AbilitySlotSet
{
    public const int SlotCount = 3;

    public readonly ClassAbility[] slots = new ClassAbility[SlotCount];

    public ClassAbility Get(int i)
    {
        return slots[i];
    }

    public void IncrementCount(int i)
    {
        if (i >= 0 && i < SlotCount && slots[i] != null)
            slots[i].counter += 1;
    }

    public void MarkReady(int i)
    {
        if (i >= 0 && i < SlotCount && slots[i] != null)
            slots[i].ready = true;
    }

    public void ResetAll()
    {
        foreach (ClassAbility ability in slots)
        {
            if (ability == null)
                continue;
            ability.counter = 0;
            ability.ready = false;
        }
    }

    // Every empty slot receives an ability on the host: the first kind for
    // slots 0 and 2, the second for slot 1.
    public void EnsureAll(GameObject host)
    {
        for (int i = 0; i < SlotCount; ++i)
            Ensure(host, i);
    }

    // The same, one slot per frame, also for a slot that was there; a host
    // removed meanwhile ends it.
    public IEnumerator EnsureAllRoutine(GameObject host)
    {
        for (int i = 0; i < SlotCount; ++i)
        {
            if (host == null)
                yield break;
            Ensure(host, i);
            yield return new WaitForEndOfFrame();
        }
    }

    bool Ensure(GameObject host, int i)
    {
        if (slots[i] != null)
            return false;
        slots[i] = i == 1 ? (ClassAbility)host.AddComponent<GuardAbility>() : host.AddComponent<SprintAbility>();
        return true;
    }
}
