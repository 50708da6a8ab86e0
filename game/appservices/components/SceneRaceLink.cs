using System;
using OrvexEngine;

// What the scene components read of the race session. The defaults read
// the live session; the tier and the session's data reference are filled by
// the session's owner once it keeps a tier table (until then the tier is
// the empty table's -1 and the data counts as ready with the session).
public static class SceneRaceLink
{
    public static Func<bool> SessionExists = () => SingletonBehaviour<RaceSession>.Exists;
    public static Func<bool> DataReady = () => SingletonBehaviour<RaceSession>.Exists;
    public static Func<int> Tier = () => TierTable.Empty;
    public static Func<bool> Paused = () => RaceSession.isPausedGlobal;
    public static Func<float> TableValue = ReadTableValue;
    public static Func<GameObject> HostObject = ReadHostObject;
    public static Func<GameObject> PlayerObject = () => RaceSession.PlayerObject;

    static float ReadTableValue()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        return session != null ? session.GetTutorialOrTableValue() : 0f;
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
        Tier = () => TierTable.Empty;
        Paused = () => RaceSession.isPausedGlobal;
        TableValue = ReadTableValue;
        HostObject = ReadHostObject;
        PlayerObject = () => RaceSession.PlayerObject;
    }
}
