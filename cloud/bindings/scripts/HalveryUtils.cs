using System.Runtime.InteropServices;
using OrvexEngine;

public static class HalveryUtils
{
    [DllImport("__Internal")]
    static extern void _halvery_overwriteServiceConfiguration(string service, string configuration);

    // Has no effect on this platform; kept for the scripts that call it.
    public static void OverwriteServiceConfiguration(string service, string configuration)
    {
        Debug.LogWarning("HalveryUtils: overwriting the configuration of " + service);
        _halvery_overwriteServiceConfiguration(service, configuration);
    }
}
