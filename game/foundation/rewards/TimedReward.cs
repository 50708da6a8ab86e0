using System;
using System.Globalization;

// A gift the player can claim again and again: from nextTime on, on the days
// its day rule allows (0-6 one weekday, Sunday 0; 7 every day; 8 Monday to
// Friday; 9 the weekend), while its condition holds. Local clock throughout.
public class TimedReward : OwnableEntry
{
    public bool enabled = true;
    public DateTime nextTime = DateTime.MinValue;
    public TimeSpan timeOfDay = TimeSpan.FromHours(12);
    public int dayRule = 7;

    public bool IsAvailable()
    {
        return nextTime < GameClock.Now() && TimedRewardManager.Instance.CanClaim(this) &&
               DayMatches(GameClock.Now(), dayRule);
    }

    public TimeSpan TimeRemaining()
    {
        return nextTime - GameClock.Now();
    }

    // Hours (days left out), minutes and seconds padded to two digits.
    public string FormatTimeRemaining()
    {
        TimeSpan left = TimeRemaining();
        return left.Hours.ToString(CultureInfo.InvariantCulture) + ":" + Pad(left.Minutes) + ":" + Pad(left.Seconds);
    }

    static string Pad(int value)
    {
        return (value < 10 ? "0" : string.Empty) + value.ToString(CultureInfo.InvariantCulture);
    }

    public bool UpdateNextTime()
    {
        return TimedRewardManager.Instance.UpdateNextTime(this);
    }

    // The first day after today that matches the rule, at the time of day; a
    // rule that matches no day gives the maximum date.
    public DateTime ComputeNextTime()
    {
        DateTime today = GameClock.Now().Date;
        DateTime at = today + new TimeSpan(0, timeOfDay.Hours, timeOfDay.Minutes, timeOfDay.Seconds, timeOfDay.Milliseconds);
        for (int n = 1; n <= 7; ++n)
        {
            DateTime candidate = at.AddDays(n);
            if (DayMatches(candidate, dayRule))
                return candidate;
        }
        return DateTime.MaxValue;
    }

    public static bool DayMatches(DateTime date, int rule)
    {
        int weekday = (int)date.DayOfWeek;
        if (rule >= 0 && rule <= 6)
            return weekday == rule;
        switch (rule)
        {
        case 7:
            return true;
        case 8:
            return weekday >= 1 && weekday <= 5;
        case 9:
            return weekday == 0 || weekday == 6;
        default:
            return false;
        }
    }
}
