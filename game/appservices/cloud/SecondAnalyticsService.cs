using System.Collections.Generic;
using OrvexEngine;

// The second analytics service, through its native adapter. The outside
// service is not reachable here: the adapter writes to the cloud client's
// analytics log.
public sealed class SecondAnalyticsService : IAnalyticsService
{
    public void LogEvent(string name, Dictionary<string, string> parameters)
    {
        Flurry.LogEvent(name, parameters);
    }
}
