using System;
using System.Collections;
using System.Globalization;
using OrvexEngine;

// The internet probe: a download of the probe address that must finish
// without error within a time limit. The caller starts the routine; it ends
// by calling one of the two callbacks.
public static class TimedRoutineFactory
{
    // A random number follows it, so that no cache answers.
    public static string ProbeAddress = "https://content.trevan-games.example/ping?n=";
    // Whether to probe at all; a probe host on this machine needs no device network.
    public static Func<bool> NetworkReachable = () => GameUtility.NetworkReachable();
    const string NumberFormat = "D9";

    // The limit on the game clock's schedule time.
    public static IEnumerator Create(float limitSeconds, ConnectivityCallback onSuccess, ConnectivityCallback onFailure)
    {
        return Probe(limitSeconds, false, onSuccess, onFailure);
    }

    // The limit in game time (the frames' time steps): a start-up step must
    // not take longer on a slower machine, nor its verdict depend on it.
    public static IEnumerator CreateInGameTime(float limitSeconds, ConnectivityCallback onSuccess,
                                               ConnectivityCallback onFailure)
    {
        return Probe(limitSeconds, true, onSuccess, onFailure);
    }

    static IEnumerator Probe(float limitSeconds, bool gameTime, ConnectivityCallback onSuccess,
                             ConnectivityCallback onFailure)
    {
        if (!NetworkReachable())
        {
            if (onFailure != null)
                onFailure();
            yield break;
        }
        string url = ProbeAddress + OrvexEngine.Random.Range(0, 999999999).ToString(NumberFormat, CultureInfo.InvariantCulture);
        bool ok;
        using (WWW request = new WWW(url))
        {
            DateTime start = GameClock.Now();
            double played = 0;
            bool timedOut = false;
            while (!request.isDone && !timedOut)
            {
                yield return new WaitForEndOfFrame();
                played += Time.deltaTime;
                timedOut = limitSeconds < (gameTime ? played : (GameClock.Now() - start).TotalSeconds);
            }
            ok = !timedOut && string.IsNullOrEmpty(request.error);
        }
        if (ok)
        {
            if (onSuccess != null)
                onSuccess();
        }
        else if (onFailure != null)
            onFailure();
    }
}
