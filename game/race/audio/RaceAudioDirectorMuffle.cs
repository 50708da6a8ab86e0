using System.Collections;
using OrvexEngine;

// The muffle: a count of open requests and a sweep of the listener's
// high-pass cutoff towards the muffled or the clear target. A sweep always
// starts from the cutoff the filter has, so a request that interrupts
// another carries on from where the first one got to.
public partial class RaceAudioDirector
{
    public int muffleCount;
    public bool muffled;
    // The targets and sweep times when the configuration has none, apart in
    // and out of a race; the cutoff a new filter starts at.
    public float openCutoff = 10f;
    public float muffledToInRace = 1200f;
    public float muffledToOutOfRace = 600f;
    public float openToInRace = 10f;
    public float openToOutOfRace = 10f;
    public float muffleTimeInRace;
    public float muffleTimeOutOfRace = 0.5f;
    public float openTimeInRace;
    public float openTimeOutOfRace;

    Coroutine muffleSweep;
    AudioHighPassFilter highPassFilter;

    // The object whose listener the muffle filters: the race camera's, else
    // the scene's listener. A filter needs a listener beside it, so a race
    // camera without one gives way to the listener the level holds.
    public static System.Func<GameObject> ListenerObject = FindListener;

    public static GameObject FindListener()
    {
        if (CameraDirector.Exists && CameraDirector.Instance.GetComponent<AudioListener>() != null)
            return CameraDirector.Instance.gameObject;
        var listener = Object.FindObjectOfType(typeof(AudioListener)) as AudioListener;
        return listener != null ? listener.gameObject : null;
    }

    // on alone opens a request, neither closes one, both force the count to
    // 1 and force alone clears it. The sweep starts after the delay.
    public void SetMuffle(bool on, bool force, float delay)
    {
        if (force)
            muffleCount = on ? 1 : 0;
        else
            muffleCount += on ? 1 : -1;
        muffled = muffleCount > 0;
        if (GetHighPassFilter() == null)
            return;
        if (muffleSweep != null)
            StopCoroutine(muffleSweep);
        float target = muffled
            ? Configured(inRace ? "muffle_to_race" : "muffle_to", inRace ? muffledToInRace : muffledToOutOfRace)
            : Configured(inRace ? "muffle_open_to_race" : "muffle_open_to", inRace ? openToInRace : openToOutOfRace);
        float duration = muffled
            ? Configured(inRace ? "muffle_time_race" : "muffle_time", inRace ? muffleTimeInRace : muffleTimeOutOfRace)
            : Configured(inRace ? "muffle_open_time_race" : "muffle_open_time", inRace ? openTimeInRace : openTimeOutOfRace);
        muffleSweep = StartCoroutine(CreateHighPassSweep(target, duration, delay));
    }

    // A value from the configuration table; the scene's value when absent.
    static float Configured(string key, float sceneValue)
    {
        float value;
        GameConfig.TryGetFloat(key, out value, sceneValue);
        return value;
    }

    // The listener's filter, added at the open cutoff the first time; kept
    // until it is destroyed.
    public AudioHighPassFilter GetHighPassFilter()
    {
        if (highPassFilter != null)
            return highPassFilter;
        GameObject target = ListenerObject();
        if (target == null)
            return null;
        highPassFilter = target.GetComponent<AudioHighPassFilter>();
        if (highPassFilter == null)
        {
            highPassFilter = target.AddComponent<AudioHighPassFilter>();
            if (highPassFilter != null)
                highPassFilter.cutoffFrequency = Configured("muffle_open_from", openCutoff);
        }
        return highPassFilter;
    }

    public IEnumerator CreateHighPassSweep(float target, float duration, float delay)
    {
        return SweepHighPass(target, duration, delay);
    }

    IEnumerator SweepHighPass(float target, float duration, float delay)
    {
        AudioHighPassFilter filter = GetHighPassFilter();
        if (filter == null)
            yield break;
        float start = filter.cutoffFrequency;
        yield return new WaitForSeconds(delay);
        for (float elapsed = 0f; elapsed < duration && filter != null; elapsed += Time.deltaTime)
        {
            filter.cutoffFrequency = Mathf.Lerp(start, target, elapsed / duration);
            yield return new WaitForEndOfFrame();
        }
        if (filter != null)
            filter.cutoffFrequency = target;
        muffleSweep = null;
    }
}
