using System.Collections;
using OrvexEngine;

// Real seconds between frames, shared by everything that must move while
// the game's time scale stands still.
public class RealtimeDelta : MonoBehaviour
{
    static float delta;
    float lastRealtime;

    public static float Delta
    {
        get { return delta; }
    }

    void Awake()
    {
        lastRealtime = Time.realtimeSinceStartup;
    }

    void Start()
    {
        StartCoroutine(Measure());
    }

    IEnumerator Measure()
    {
        while (true)
        {
            float now = Time.realtimeSinceStartup;
            delta = now - lastRealtime;
            lastRealtime = now;
            yield return null;
        }
    }
}
