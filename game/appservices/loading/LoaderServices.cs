using System;
using System.Collections.Generic;

// What the start-up loader asks of components other areas own. Each slot is
// filled by its owner while it exists (the cloud step and the Twitter binding
// from the start); an empty slot means the component is not there, and the
// loader skips what depends on it.
public static class LoaderServices
{
    // The cloud services' start-up (initialised once per process, then its
    // second start-up call), made when the loader starts.
    public static Action StartCloudServices;
    // Game Center: authenticates the local player, once per pass.
    public static Action AuthenticateLocalPlayer;
    // The Twitter binding: whether it has account access, and its friends check.
    public static Func<bool> TwitterHasAccountAccess;
    public static Action TwitterCheckFriends;
    // The world's progress component: whether it takes the saved progress
    // value, and taking it.
    public static Func<int, bool> ProgressAccepts;
    public static Action<int> ApplyProgress;
    // The rewarded-ads manager's login; push registration follows it.
    public static Func<bool> AdsLoggedIn;
    // Whether that login is still under way.
    public static Func<bool> AdsLoginPending;
    // The track world's ready flag; the loader waits for it.
    public static Func<bool> WorldReady;
    // The front-end loading component: (level, extra scenes, hide first, reveal).
    public static Action<string, List<string>, bool, bool> FrontEndLoad;

    static LoaderServices()
    {
        ResetToDefaults();
    }

    // The slots that start filled: the game's cloud start-up, the Twitter
    // binding, a static class that is always there, and the foundation's
    // menu reload through the front-end loader's slot.
    public static void ResetToDefaults()
    {
        StartCloudServices = CloudStartUp.StartFromSettings;
        TwitterHasAccountAccess = Twitter.HasTwitterAccess;
        TwitterCheckFriends = Twitter.CheckFriends;
        FoundationServices.MenuReload = new FrontEndMenuReload();
    }
}
