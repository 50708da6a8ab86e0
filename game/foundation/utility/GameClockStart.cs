using System;
using System.Globalization;
using OrvexEngine;

// A fixed start for the game's clock when the environment variable the
// start scene names holds a moment ("yyyy-MM-ddTHH:mm:ss"): the clock then
// moves on with the game's time, so a run shows the same times every time.
// Unset, the clock is the device's.
public sealed class GameClockStart : MonoBehaviour
{
    public const string Format = "yyyy-MM-ddTHH:mm:ss";

    public string variable = string.Empty;

    public void Awake()
    {
        string text = string.IsNullOrEmpty(variable) ? null : Environment.GetEnvironmentVariable(variable);
        if (string.IsNullOrEmpty(text))
            return;
        DateTime start;
        if (!DateTime.TryParseExact(text, Format, CultureInfo.InvariantCulture, DateTimeStyles.None, out start))
        {
            Debug.LogError("GameClockStart: " + variable + " is no moment of the form " + Format + "; the device's clock is kept");
            return;
        }
        GameClock.Now = () => start.AddSeconds(Time.time);
    }
}
