using OrvexEngine;

// The ad network's manager component on the interstitial controller's game
// object: the place where the network's answers arrive.
public class AdNetworkManager : MonoBehaviour
{
}
