using System;

// Shows and hides the ads binding's on-screen placements. The binding does
// nothing until it is initialised; a test puts its own calls here.
public static class AdPlacementDisplay
{
    public static Func<string, bool> Show = HalveryAds.ForwardPlacementIfEnabled;
    public static Action<string> Hide = HalveryAds.HideAd;

    public static void Reset()
    {
        Show = HalveryAds.ForwardPlacementIfEnabled;
        Hide = HalveryAds.HideAd;
    }
}
