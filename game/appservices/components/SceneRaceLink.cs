using System;
using OrvexEngine;

// What the scene components read of the race session. The defaults read
// the live session: its tier (the empty table's -1 without a session) and
// its data, which counts as ready with the session.
public static class SceneRaceLink
{
    public static Func<bool> SessionExists = () => SingletonBehaviour<RaceSession>.Exists;
    public static Func<bool> DataReady = () => SingletonBehaviour<RaceSession>.Exists;
    public static Func<int> Tier = ReadTier;
    public static Func<bool> Paused = () => RaceSession.isPausedGlobal;
    public static Func<float> TableValue = ReadTableValue;
    public static Func<GameObject> HostObject = ReadHostObject;
    public static Func<GameObject> PlayerObject = () => RaceSession.PlayerObject;

    static float ReadTableValue()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        return session != null ? session.GetTutorialOrTableValue() : 0f;
    }

    static int ReadTier()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        return session != null ? session.TierOfProgress() : TierTable.Empty;
    }

    static GameObject ReadHostObject()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        return session != null ? session.gameObject : null;
    }

    // Back to reading the live session.
    public static void Reset()
    {
        SessionExists = () => SingletonBehaviour<RaceSession>.Exists;
        DataReady = () => SingletonBehaviour<RaceSession>.Exists;
        Tier = ReadTier;
        Paused = () => RaceSession.isPausedGlobal;
        TableValue = ReadTableValue;
        HostObject = ReadHostObject;
        PlayerObject = () => RaceSession.PlayerObject;
    }
}
