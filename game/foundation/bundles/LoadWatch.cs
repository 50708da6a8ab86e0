using System.Collections;
using OrvexEngine;

// Diagnostics shared by the bundle loading routines: what is loading now,
// and a watch that reports a load running past its limit.
public static class LoadWatch
{
    public const float LimitSeconds = 30f;

    public static bool enabled = true;
    // Set by the loading routines while they run.
    public static int stage;
    public static int item;

    public static void Reset()
    {
        enabled = true;
        stage = 0;
        item = 0;
    }

    public static IEnumerator CreateWatch(MonoBehaviour host, int value)
    {
        float start = Time.realtimeSinceStartup;
        while (enabled)
        {
            if (Time.realtimeSinceStartup - start > LimitSeconds)
            {
                Debug.LogError("LoadWatch: loading " + value + " (" + (host != null ? host.name : "no host") +
                               ") is taking too long at stage " + stage + ", item " + item);
                yield break;
            }
            yield return null;
        }
    }
}
