using System;
using System.Text;
using OrvexEngine;

// What the power-up manager asks of the race content, the missions and the
// race session. An empty slot is the absent service: no content rules, no
// mission manager, no hint, the player's racer moving normally.
public static class PowerupServices
{
    public static Func<string, RaceContentRules> ContentRules;
    // The mission manager's stage value; null without a mission manager.
    public static Func<int> MissionStage;
    public static Func<PowerupHint> Hint;
    // The player's racer's movement state; 1 rules kind 9 out.
    public static Func<int> PlayerMovementState;
    // Seconds since the race started.
    public static Func<float> RaceClock;
    // The debug overlay's shared log text.
    public static readonly StringBuilder DebugLog = new StringBuilder();

    public static float Clock
    {
        get { return RaceClock != null ? RaceClock() : Time.time - RaceState.raceStartTime; }
    }

    public static RaceContentRules CurrentContent
    {
        get { return ContentRules != null ? ContentRules(RaceState.currentContentId) : null; }
    }

    public static void Clear()
    {
        ContentRules = null;
        MissionStage = null;
        Hint = null;
        PlayerMovementState = null;
        RaceClock = null;
        DebugLog.Length = 0;
    }
}
