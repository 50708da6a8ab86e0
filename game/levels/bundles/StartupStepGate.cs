using System.Collections;
using OrvexEngine;

// Serialises loading steps that must not overlap: one holder at a time, the
// others wait their turn a frame at a time.
public static class StartupStepGate
{
    const float WarnAfterSeconds = 10f;

    public static bool Busy;
    public static object Holder;
    public static string Label;

    public static IEnumerator Acquire(object owner, string label)
    {
        float waited = 0f;
        bool warned = false;
        while (Busy)
        {
            yield return null;
            waited += Time.unscaledDeltaTime;
            if (!warned && waited > WarnAfterSeconds)
            {
                warned = true;
                Debug.LogError("StartupStepGate: " + label + " waits more than " + WarnAfterSeconds + " s for " + Label);
            }
        }
        Busy = true;
        Holder = owner;
        Label = label;
    }

    public static void Release()
    {
        Busy = false;
        Holder = null;
        Label = null;
    }
}
