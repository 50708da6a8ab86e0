using System;
using System.Collections.Generic;

// The news of missions finished while no queue listened: a race completes
// missions with the menu's queue unloaded, and the save keeps them among the
// unannounced ids until a results popup presents them. Once the missions are
// readable the queue announces those this run recorded as the mission event
// would; an id announced in this run (by event or from the save) is not
// announced again, and the ids of earlier runs had their banner then.
public partial class NotificationBannerQueue
{
    static readonly HashSet<string> announcedNews = new HashSet<string>(StringComparer.Ordinal);

    // True once the missions can be looked up; the menu's tracker loads after the queue wakes.
    public static Func<bool> RecordedNewsReadable = () =>
        GeneralMissionManager.Exists && SingletonBehaviour<PlayerProgressTracker>.Exists &&
        SingletonBehaviour<PlayerProgressTracker>.Instance.IsLoaded;

    // Whether this run put the id among the save's unannounced ones.
    public static Func<string, bool> RecordedInThisRun = GeneralMissionManager.RecordedThisRun;

    bool recordedNewsRead;

    void ReadRecordedNews()
    {
        if (recordedNewsRead || !RecordedNewsReadable())
            return;
        recordedNewsRead = true;
        foreach (string id in SaveManager.Data.unannouncedMissionIds.ToArray())
            if (RecordedInThisRun(id) && !announcedNews.Contains(id))
                AnnounceMission(id);
    }

    // A fresh process's state (tests).
    public static void ForgetAnnouncedNews()
    {
        announcedNews.Clear();
    }
}
