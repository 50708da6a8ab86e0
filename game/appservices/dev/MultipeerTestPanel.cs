#if DEVELOPMENT_BUILD
using OrvexEngine;

// Starts and stops a peer-to-peer Wi-Fi session by hand and, once a peer is
// connected, sends typed lines through the object's network observer.
public class MultipeerTestPanel : BaseBehaviour
{
    public const string BrowseCaption = "Browse";
    public const string AdvertiseCaption = "Advertise";
    public const string StopAdvertisingCaption = "Stop advertising";
    public const string StopCaption = "Stop session";

    NetObserver observer;
    readonly PeerChat chat = new PeerChat();

    public PeerChat Chat
    {
        get { return chat; }
    }

    public override void Awake()
    {
        observer = GetComponent<NetObserver>();
    }

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (iOSMultiPeer.ConnectedPeerCount == 0)
        {
            if (gui.Button(BrowseCaption))
                iOSMultiPeer.StartBrowser(NewSettings());
            if (iOSMultiPeer.IsAdvertising())
            {
                if (gui.Button(StopAdvertisingCaption))
                {
                    iOSMultiPeer.StopAdvertiserIfActive();
                    iOSMultiPeer.Stop();
                }
            }
            else if (gui.Button(AdvertiseCaption))
                iOSMultiPeer.StartAdvertiser(NewSettings());
            return;
        }
        if (gui.Button(StopCaption))
        {
            iOSMultiPeer.Stop();
            return;
        }
        chat.Draw(gui, observer);
    }

    static MultiPeerSettings NewSettings()
    {
        return new MultiPeerSettings
        {
            ConnectedHandler = peer => Debug.Log("Multipeer test: " + peer + " connected"),
            DisconnectedHandler = peer => Debug.Log("Multipeer test: " + peer + " disconnected"),
        };
    }

    [ObserverCall]
    public void ReceiveText(string text)
    {
        chat.Received(text);
    }
}
#endif
