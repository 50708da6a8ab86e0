using OrvexEngine;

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
