using OrvexEngine;

// Starts the interstitial-ad network with the app's identifier pair and
// shows interstitials on request. Where the network is not available (the
// desktop) nothing is shown.
public class InterstitialAdController : BaseBehaviour
{
    public string appId = string.Empty;
    public string appSignature = string.Empty;
    public string appIdInUse;
    public string appSignatureInUse;

    public override void Start()
    {
        appIdInUse = appId;
        appSignatureInUse = appSignature;
        gameObject.AddComponent<AdNetworkManager>();
        IInterstitialAds ads = FoundationServices.InterstitialAds;
        if (ads != null)
            ads.Initialise(gameObject, appIdInUse, appSignatureInUse);
    }

    public void ShowInterstitial()
    {
        ShowInterstitial(null);
    }

    // Null is the default location.
    public void ShowInterstitial(string location)
    {
        IInterstitialAds ads = FoundationServices.InterstitialAds;
        if (ads != null)
            ads.ShowInterstitial(location);
    }
}
