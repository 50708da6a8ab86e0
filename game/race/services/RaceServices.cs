using System;
using System.Collections.Generic;
using OrvexEngine;

// What the race asks of the race session, the asset loader, the track
// follower and the menus, which other areas provide. Each area fills its
// slot when it starts; an empty slot means the service is absent: no race
// session (racers wait), no loader (no other racers), the podium hidden and
// the model presenter idle.
public static class RaceServices
{
    public static IRaceSessionService Session;
    public static IAssetSetLoader Loader;
    // The race run of the loader and the session (the asset-set loader
    // fills it); the start gate, finish line and podium do nothing of
    // theirs while it is empty.
    public static IRaceFlow Flow;
    // The low-effects check of older devices; projectiles then skip their
    // explosion and shooter effects.
    public static Func<bool> LowEndDevice;
    // The streamed-in track; coin rows wait while it is empty.
    public static ITrackStreamer Streamer;
    public static Func<bool> PodiumShown;
    public static Func<bool> ModelPresenterBusy;
    // Racer objects kept for reuse by the next roster.
    public static readonly List<GameObject> SpareRacers = new List<GameObject>();

    public static bool SessionExists
    {
        get { return Session != null; }
    }

    public static bool IsLowEndDevice
    {
        get { return LowEndDevice != null && LowEndDevice(); }
    }

    public static bool IsPaused
    {
        get { return Session != null && Session.IsPaused; }
    }

    // The race's timed effects count down only while the race moves: not
    // while it is paused, nor while the tutorial holds it at a step.
    public static bool TimersStand
    {
        get { return IsPaused || Tutorial.IsTutorialFloatZero(); }
    }

    // Filled and emptied by each search, so a search allocates nothing.
    static readonly List<MonoBehaviour> s_Components = new List<MonoBehaviour>();

    // The lane follower among the object's components, or null.
    public static ILaneFollower FindFollower(GameObject target)
    {
        if (target == null)
            return null;
        ILaneFollower found = null;
        target.GetComponents(s_Components);
        foreach (MonoBehaviour component in s_Components)
        {
            found = component as ILaneFollower;
            if (found != null)
                break;
        }
        s_Components.Clear();
        return found;
    }

    // Back to every service absent.
    public static void Clear()
    {
        Session = null;
        Loader = null;
        Flow = null;
        Streamer = null;
        LowEndDevice = null;
        PodiumShown = null;
        ModelPresenterBusy = null;
        SpareRacers.Clear();
    }
}
