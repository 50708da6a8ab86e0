using System.Runtime.InteropServices;
using OrvexEngine;

// Install and in-game milestones for the app-tracking service. Every call
// but Initialize and Destroy does nothing until Initialize.
public class HalveryAppTrack : MonoBehaviour
{
    static bool initialized;

    [DllImport("__Internal")]
    static extern void _halvery_apptrack_initialize(string appleId, string clientId, string urlScheme, string bundleId);
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_destroy();
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_launch();
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_signup();
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_tutorialpassed(int step);
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_playerprogress(int level);
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_freeformat(string eventName);
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_setisupgrade(bool isUpgrade);
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_sale(string data);
    [DllImport("__Internal")]
    static extern void _halvery_apptrack_enabledebug();

    public static bool IsInitialized { get { return initialized; } }

    public static void Initialize(string appleId, string clientId, string urlScheme, string bundleId)
    {
        if (initialized)
            return;
        _halvery_apptrack_initialize(appleId, clientId, urlScheme, bundleId);
        initialized = true;
    }

    public static void Destroy()
    {
        HalveryLog.Log("HalveryAppTrack: destroy");
        _halvery_apptrack_destroy();
        initialized = false;
    }

    public static void Launch() { if (initialized) _halvery_apptrack_launch(); }
    public static void Signup() { if (initialized) _halvery_apptrack_signup(); }
    public static void TutorialPassed(int step) { if (initialized) _halvery_apptrack_tutorialpassed(step); }
    public static void PlayerProgress(int level) { if (initialized) _halvery_apptrack_playerprogress(level); }
    public static void FreeFormat(string eventName) { if (initialized) _halvery_apptrack_freeformat(eventName); }
    public static void SetIsUpgrade(bool isUpgrade) { if (initialized) _halvery_apptrack_setisupgrade(isUpgrade); }
    public static void Sale(string data) { if (initialized) _halvery_apptrack_sale(data); }
    public static void EnableDebug() { if (initialized) _halvery_apptrack_enabledebug(); }
}
