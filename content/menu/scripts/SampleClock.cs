using System;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // For the tests' pictures of saved times: ORVEX_SAMPLE_CLOCK
    // ("yyyy-MM-ddTHH:mm:ss") starts the game's clock at that moment and moves
    // it on with the game's time, so a run shows the same times on every run.
    // Without it the game's clock is the desktop's.
    public static class SampleClock
    {
        public const string Variable = "ORVEX_SAMPLE_CLOCK";

        public static void FromEnvironment()
        {
            string text = Environment.GetEnvironmentVariable(Variable);
            DateTime start;
            if (string.IsNullOrEmpty(text) ||
                !DateTime.TryParseExact(text, "yyyy-MM-ddTHH:mm:ss", CultureInfo.InvariantCulture, DateTimeStyles.None,
                                        out start))
                return;
            GameClock.Now = () => start.AddSeconds(Time.time);
        }
    }
}
