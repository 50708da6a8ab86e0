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
