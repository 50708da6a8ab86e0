using System;
using System.Collections.Generic;
using OrvexEngine;

// What the race asks of the race session, the asset loader, the track
// follower, the configuration table and the menus, which other areas
// provide. Each area fills its slot when it starts; an empty slot means the
// service is absent: no race session (racers wait), no loader (no other
// racers), no configuration (every value not a number), the podium hidden
// and the model presenter idle.
public static class RaceServices
{
    public static IRaceSessionService Session;
    public static IAssetSetLoader Loader;
    // The configuration table's float of a key.
    public static Func<string, float> ConfigFloat;
    public static Func<bool> PodiumShown;
    public static Func<bool> ModelPresenterBusy;
    // Racer objects kept for reuse by the next roster.
    public static readonly List<GameObject> SpareRacers = new List<GameObject>();

    public static bool SessionExists
    {
        get { return Session != null; }
    }

    public static bool IsPaused
    {
        get { return Session != null && Session.IsPaused; }
    }

    // The configured float, or not a number with an error when it is absent.
    public static float GetConfigFloat(string key)
    {
        if (ConfigFloat != null)
            return ConfigFloat(key);
        Debug.LogError("RaceServices: no configuration holds " + key);
        return float.NaN;
    }

    // The lane follower among the object's components, or null.
    public static ILaneFollower FindFollower(GameObject target)
    {
        if (target == null)
            return null;
        foreach (MonoBehaviour component in target.GetComponents<MonoBehaviour>())
        {
            var follower = component as ILaneFollower;
            if (follower != null)
                return follower;
        }
        return null;
    }

    // Back to every service absent.
    public static void Clear()
    {
        Session = null;
        Loader = null;
        ConfigFloat = null;
        PodiumShown = null;
        ModelPresenterBusy = null;
        SpareRacers.Clear();
    }
}
