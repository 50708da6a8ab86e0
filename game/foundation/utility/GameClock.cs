using System;

// The local time the game's schedules read (timed rewards, goal cooldowns,
// save times); one place, so a test or a debug tool can set the clock.
public static class GameClock
{
    public static Func<DateTime> Now = () => DateTime.Now;
}
