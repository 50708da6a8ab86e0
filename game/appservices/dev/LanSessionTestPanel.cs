#if DEVELOPMENT_BUILD
using System.Collections.Generic;
using System.Net;
using OrvexEngine;

// Runs a LAN session by hand: this device hosts from the start, finds other
// hosts, connects to one of them and then sends typed lines through the
// object's network observer.
public class LanSessionTestPanel : CachedComponentBehaviour
{
    public const string TestGameName = "lan-panel-test";
    public const float DiscoverySeconds = 100f;
    public const string DiscoverCaption = "Restart discovery";
    public const string ConnectPrefix = "Connect to ";

    readonly PeerChat chat = new PeerChat();
    readonly List<IPEndPoint> discovered = new List<IPEndPoint>();

    public PeerChat Chat
    {
        get { return chat; }
    }

    public List<IPEndPoint> Discovered
    {
        get { return discovered; }
    }

    public override void Start()
    {
        LanSession.OnHostFound += OnHostFound;
        MultiplayerState.Mode = MultiplayerMode.Lan;
        LanSession.StartPeer(LanSession.RoleHost, TestGameName, true, 1, false);
        // The session takes the observers started so far; when the panel's
        // own starts after the panel, it registers itself once bound.
        NetObserver own = Companion;
        if (own != null && own.Transport == null)
            own.BindTransport();
    }

    public override void OnDestroy()
    {
        LanSession.OnHostFound -= OnHostFound;
        base.OnDestroy();
    }

    // The session reports a host each time it answers; each is listed once,
    // and logged so that a script can wait for its button.
    void OnHostFound(IPEndPoint host)
    {
        if (discovered.Contains(host))
            return;
        discovered.Add(host);
        Debug.Log("LAN panel: listed " + host);
    }

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (gui.Button(DiscoverCaption) && LanSession.Instance != null)
        {
            LanSession.Instance.StopDiscoveryLoop();
            LanSession.Instance.StartDiscoveryLoop(DiscoverySeconds);
        }
        gui.Label("Address: " + (LanSession.LocalAddressText() ?? "none"));
        int connections = LanSession.ConnectionCount();
        gui.Label("Connections: " + connections);
        if (connections > 0)
        {
            chat.Draw(gui, Companion);
            return;
        }
        foreach (IPEndPoint host in discovered.ToArray())
            if (gui.Button(ConnectPrefix + host))
                LanSession.Connect(host, LanSession.RoleClient);
    }

    [ObserverCall]
    public void ReceiveText(string text)
    {
        chat.Received(text);
    }
}
#endif
