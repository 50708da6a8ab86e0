using System.Runtime.InteropServices;

// The peer-to-peer Wi-Fi plug-in's functions, behind an interface so that
// tests put a peer of their own in place of the player's exports
// (iOSMultiPeer.Native).
public interface IMultiPeerNative
{
    void Configure(string serviceType, string identifier, int minimumPeers, int maximumPeers,
                   iOSMultiPeer.PlayerStatusChangeDelegate connected, iOSMultiPeer.PlayerStatusChangeDelegate disconnected);
    void StartBrowser();
    void StartAdvertiser();
    void StopAdvertiser();
    bool IsAdvertising();
    void StopSession();
    void SendData(byte[] bytes, bool reliable);
    // peers: a JSON array of display names.
    void SendDataToSpecificPeers(byte[] bytes, string peers, bool reliable);
    // The oldest waiting block, or null; the native copy is released here.
    byte[] NextMessage();
}
