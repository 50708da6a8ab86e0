using System.Collections.Generic;

// The channel logger's filter: without a list every channel passes,
// otherwise only the listed names (ordinal comparison).
public sealed class LogChannelFilter
{
    public List<string> channels;

    public LogChannelFilter(List<string> channels)
    {
        this.channels = channels;
    }

    public bool Accepts(string channel)
    {
        return channels == null || channels.Contains(channel);
    }
}
