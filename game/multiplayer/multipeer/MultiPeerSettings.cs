using OrvexEngine;

// What a peer-to-peer Wi-Fi session starts with. Bad values are refused with
// an error and the old value stays; to narrow both counts, set the maximum
// first.
public class MultiPeerSettings
{
    public const string DefaultServiceType = "orvex-race";
    public const int MaxPeers = 8;

    // The device's name; tests put their own in place.
    public static System.Func<string> DeviceName = () => SystemInfo.deviceName;

    string displayName = DeviceName();
    string serviceType = DefaultServiceType;
    int minimumPeerCount = 1;
    int maximumPeerCount = MaxPeers;

    public string DisplayName
    {
        get { return displayName; }
        set
        {
            if (string.IsNullOrEmpty(value))
                Debug.LogError("Multipeer settings: the display name may not be empty");
            else
                displayName = value;
        }
    }

    public string ServiceType
    {
        get { return serviceType; }
        set
        {
            if (string.IsNullOrEmpty(value))
                Debug.LogError("Multipeer settings: the service type may not be empty");
            else
                serviceType = value;
        }
    }

    public iOSMultiPeer.PlayerStatusChangeDelegate ConnectedHandler { get; set; }
    public iOSMultiPeer.PlayerStatusChangeDelegate DisconnectedHandler { get; set; }

    public int MinimumPeerCount
    {
        get { return minimumPeerCount; }
        set
        {
            if (value < 1 || value > MaxPeers)
                Debug.LogError("Multipeer settings: the minimum peer count " + value + " is outside 1.." + MaxPeers);
            else if (value > maximumPeerCount)
                Debug.LogError("Multipeer settings: the minimum peer count " + value + " is above the maximum " + maximumPeerCount);
            else
                minimumPeerCount = value;
        }
    }

    public int MaximumPeerCount
    {
        get { return maximumPeerCount; }
        set
        {
            if (value < 1 || value > MaxPeers)
                Debug.LogError("Multipeer settings: the maximum peer count " + value + " is outside 1.." + MaxPeers);
            else if (value < minimumPeerCount)
                Debug.LogError("Multipeer settings: the maximum peer count " + value + " is below the minimum " + minimumPeerCount);
            else
                maximumPeerCount = value;
        }
    }
}
