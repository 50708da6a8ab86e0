using System;
using OrvexEngine;

// Keys, placeholders and sums shared by the mission screens.
public static class MissionTexts
{
    public const string ProgressKey = "mission_progress";
    public const string RemainingKey = "mission_remaining";
    public const string HighlightKey = "mission_just_done";
    public const string PlaceholderKey = "mission_placeholder";
    public const string TargetPlaceholder = "target";
    public const string SecondPlaceholder = "second";

    public static string Localize(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    public static string WithPairs(string key, params string[] pairs)
    {
        return LocalizationStringTable.Instance.GetStringWithPairs(key, pairs);
    }

    // Skip prices are plain decimal numbers, whatever the language: what the
    // skip's price tag takes, so a price in coins does not read as 0.
    public static string SkipPriceText(Cost cost)
    {
        return PlayerNumbers.Whole(PriceTag.AmountTaken(cost));
    }

    // The part of the target reached, truncated toward zero.
    public static int Current(float target, float fraction)
    {
        return (int)(target * fraction);
    }

    // What is left, with the reached part rounded half to even.
    public static int Remaining(float target, float fraction)
    {
        int whole = (int)target;
        int reached = (int)Math.Round(target * fraction, MidpointRounding.ToEven);
        return whole - Math.Min(whole, reached);
    }
}
