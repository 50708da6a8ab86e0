using System.Collections.Generic;
using OrvexEngine;

// The cloud analytics binding.
public sealed class CloudAnalyticsService : IAnalyticsService
{
    public void LogEvent(string name, Dictionary<string, string> parameters)
    {
        var values = new Dictionary<string, object>();
        foreach (var pair in parameters)
            values[pair.Key] = pair.Value;
        HalveryAnalytics.LogEventWithParameters(name, values);
    }
}
