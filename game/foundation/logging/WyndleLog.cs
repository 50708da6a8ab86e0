using System;
using OrvexEngine;

namespace WyndleUtils
{
    // The game's channel logger: an optional filter decides whether a channel
    // is written, an optional formatter how a message reads; by default every
    // message reaches the engine log as it is.
    public static class WyndleLog
    {
        static Func<string, bool> filter;
        static Func<string, string, string> formatter;

        public static void Configure(Func<string, bool> channelFilter, Func<string, string, string> messageFormatter)
        {
            filter = channelFilter;
            formatter = messageFormatter;
        }

        public static void Log(object message, string channel)
        {
            string text = Format(message, channel);
            if (text != null)
                Debug.Log(text);
        }

        public static void LogError(object message, string channel)
        {
            string text = Format(message, channel);
            if (text != null)
                Debug.LogError(text);
        }

        // Null when the channel is filtered out.
        static string Format(object message, string channel)
        {
            if (filter != null && !filter(channel))
                return null;
            string text = message != null ? message.ToString() : "Null";
            return formatter != null ? formatter(channel, text) : text;
        }
    }
}
