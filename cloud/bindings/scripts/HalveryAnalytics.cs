using System.Collections.Generic;
using System.Runtime.InteropServices;

// Named analytics events, with or without text parameters. Dropped (with a
// warning) until the manager has started the client.
public static class HalveryAnalytics
{
    [DllImport("__Internal")]
    static extern void _halvery_analytics_logEvent(string name);

    [DllImport("__Internal")]
    static extern void _halvery_analytics_logEventWithParameters(string name, string parametersJson);

    public static void LogEvent(string name)
    {
        HalveryLog.Log("HalveryAnalytics: " + name);
        if (!HalveryManager.IsInitialized)
        {
            HalveryLog.LogWarning("HalveryAnalytics: the client is not initialized; event " + name + " dropped");
            return;
        }
        _halvery_analytics_logEvent(name);
    }

    public static void LogEventWithParameters(string name, Dictionary<string, object> parameters)
    {
        HalveryLog.Log("HalveryAnalytics: " + name);
        if (!HalveryManager.IsInitialized)
        {
            HalveryLog.LogWarning("HalveryAnalytics: the client is not initialized; event " + name + " dropped");
            return;
        }
        _halvery_analytics_logEventWithParameters(name, HalveryJson.Serialize(parameters ??
                                                                              new Dictionary<string, object>()));
    }
}
