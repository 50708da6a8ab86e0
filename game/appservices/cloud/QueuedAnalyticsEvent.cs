using System.Collections.Generic;
using OrvexEngine;

// One analytics event waiting for sending to be switched on again.
public sealed class QueuedAnalyticsEvent
{
    public readonly string name;
    public readonly Dictionary<string, string> parameters;

    public QueuedAnalyticsEvent(string name, Dictionary<string, string> parameters)
    {
        this.name = name;
        this.parameters = parameters;
    }
}
