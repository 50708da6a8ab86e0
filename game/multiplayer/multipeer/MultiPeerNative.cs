using System;
using System.Runtime.InteropServices;

// The player's exports.
public sealed class MultiPeerNative : IMultiPeerNative
{
    [DllImport("__Internal")] static extern void _SetServiceType(string serviceType);
    [DllImport("__Internal")] static extern void _SetIdentifier(string identifier);
    [DllImport("__Internal")] static extern void _SetMinMaxPeerCount(int minimum, int maximum);
    [DllImport("__Internal")] static extern void _StartMCBrowser();
    [DllImport("__Internal")] static extern void _StartMCAdvertiser();
    [DllImport("__Internal")] static extern void _StopMCAdvertiser();
    [DllImport("__Internal")] static extern bool _IsAdvertising();
    [DllImport("__Internal")] static extern void _StopMCSession();
    [DllImport("__Internal")] static extern void _SendData(byte[] bytes, int length, bool reliable);
    [DllImport("__Internal")] static extern void _SendDataToSpecificPeers(byte[] bytes, int length, string peers, bool reliable);
    [DllImport("__Internal")] static extern int _GetMessageData(out IntPtr bytes);
    [DllImport("__Internal")] static extern void _SetPlayerConnectedCallback(iOSMultiPeer.PlayerStatusChangeDelegate callback);
    [DllImport("__Internal")] static extern void _SetPlayerDisconnectedCallback(iOSMultiPeer.PlayerStatusChangeDelegate callback);

    // The plug-in keeps the function pointers: the delegates must live as long.
    static iOSMultiPeer.PlayerStatusChangeDelegate connectedCallback;
    static iOSMultiPeer.PlayerStatusChangeDelegate disconnectedCallback;

    public void Configure(string serviceType, string identifier, int minimumPeers, int maximumPeers,
                          iOSMultiPeer.PlayerStatusChangeDelegate connected, iOSMultiPeer.PlayerStatusChangeDelegate disconnected)
    {
        _SetServiceType(serviceType);
        _SetIdentifier(identifier);
        _SetMinMaxPeerCount(minimumPeers, maximumPeers);
        connectedCallback = connected;
        disconnectedCallback = disconnected;
        _SetPlayerConnectedCallback(connectedCallback);
        _SetPlayerDisconnectedCallback(disconnectedCallback);
    }

    public void StartBrowser() { _StartMCBrowser(); }
    public void StartAdvertiser() { _StartMCAdvertiser(); }
    public void StopAdvertiser() { _StopMCAdvertiser(); }
    public bool IsAdvertising() { return _IsAdvertising(); }
    public void StopSession() { _StopMCSession(); }
    public void SendData(byte[] bytes, bool reliable) { _SendData(bytes, bytes.Length, reliable); }
    public void SendDataToSpecificPeers(byte[] bytes, string peers, bool reliable) { _SendDataToSpecificPeers(bytes, bytes.Length, peers, reliable); }

    public byte[] NextMessage()
    {
        IntPtr buffer = IntPtr.Zero;
        int length = _GetMessageData(out buffer);
        return ByteTransportBehaviour.TakeNativeBlock(buffer, length);
    }
}
