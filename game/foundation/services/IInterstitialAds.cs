using OrvexEngine;

// The ad network's script binding: set up with the app's identifier pair,
// its manager component on a game object, interstitials at the default or a
// named location.
public interface IInterstitialAds
{
    bool IsAvailable { get; }
    void Initialise(GameObject host, string appId, string appSignature);
    void ShowInterstitial(string location);
}

// The desktop has no ad network: nothing is shown; each call says so once.
public sealed class UnavailableInterstitialAds : IInterstitialAds
{
    public const string NotAvailable = "Interstitial ads: not available on this platform";
    bool told;

    public bool IsAvailable
    {
        get { return false; }
    }

    public void Initialise(GameObject host, string appId, string appSignature)
    {
        Tell();
    }

    public void ShowInterstitial(string location)
    {
        Tell();
    }

    void Tell()
    {
        if (told)
            return;
        told = true;
        Debug.Log(NotAvailable);
    }
}
