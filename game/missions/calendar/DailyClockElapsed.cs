using System;
using OrvexEngine;

// The time since the day the clock saved; a clock that went backwards
// restarts the count from today.
public partial class DailyClock
{
    public static TimeSpan GetElapsedSinceSavedDate()
    {
        DateTime now = GameClock.Now();
        PlayerSaveData data = SaveManager.Data;
        DateTime saved = data.dailyDate.Date;
        if (now < saved)
        {
            Debug.LogWarning("DailyClock: the clock went back before " + saved.ToString("yyyy-MM-dd"));
            data.dailyDate = now.Date;
            saved = data.dailyDate;
        }
        return now - saved;
    }
}
