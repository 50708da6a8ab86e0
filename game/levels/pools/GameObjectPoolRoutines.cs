using System.Collections;
using OrvexEngine;

// Filling a pool over several frames instead of all at once.
public sealed partial class GameObjectPool
{
    // Copies made between two frame breaks of a prefill.
    public const int PrefillBatch = 3;

    public bool filling;
    public bool fillPending;

    public IEnumerator CreatePrefillOverFrames(int count)
    {
        return PrefillOverFrames(count);
    }

    // Up to count copies, never past the capacity; one prefill at a time.
    // The first frame makes one copy more than the later ones.
    IEnumerator PrefillOverFrames(int count)
    {
        while (filling)
            yield return new WaitForEndOfFrame();
        filling = true;
        for (int i = 0; i < count && all.Count < capacity; ++i)
        {
            if (!Create())
                break;
            if (i % PrefillBatch == 0 && i != 0)
                yield return new WaitForEndOfFrame();
        }
        filling = false;
        fillPending = false;
    }
}
