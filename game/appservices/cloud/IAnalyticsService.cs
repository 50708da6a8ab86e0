using System.Collections.Generic;
using OrvexEngine;

// A service analytics events are sent to.
public interface IAnalyticsService
{
    void LogEvent(string name, Dictionary<string, string> parameters);
}
