using System.Collections.Generic;
using System.Net;

// One connection of a UDP peer to a remote endpoint. Reliable messages carry
// a sequence number and are sent again until acknowledged; the receiver hands
// them on in sequence order. All state is guarded by the peer's lock.
public class UdpConnection
{
    const int ReceiveWindow = 256;

    readonly UdpPeer peer;
    internal readonly SortedDictionary<int, byte[]> Unacknowledged = new SortedDictionary<int, byte[]>();
    internal readonly Dictionary<int, byte[]> Early = new Dictionary<int, byte[]>();
    internal int NextSendSequence;
    internal int NextReceiveSequence;
    internal double LastHeard;
    internal double LastResend;
    internal double LastAttempt;
    internal double Started;
    internal double LastLatencyPing;
    internal bool Refused;

    internal UdpConnection(UdpPeer peer, IPEndPoint remote, byte status, double now)
    {
        this.peer = peer;
        RemoteEndPoint = remote;
        Status = status;
        Started = now;
        LastHeard = now;
    }

    public IPEndPoint RemoteEndPoint { get; private set; }

    // One of UdpConnectionStatus.
    public byte Status { get; internal set; }

    // Latest half round trip in seconds.
    public float AverageRoundtripTime { get; internal set; }

    // Approves a waiting connection request. A request already denied stays
    // denied.
    public void Approve()
    {
        peer.Approve(this);
    }

    public void Deny(string reason)
    {
        peer.Deny(this, reason);
    }

    public void Disconnect(string reason)
    {
        peer.Close(this, reason, true);
    }

    // True for a sequence not handed on yet and near enough to be held until
    // the ones before it arrive; farther ones are dropped and sent again.
    internal bool AcceptsSequence(int sequence)
    {
        return sequence >= NextReceiveSequence && sequence < NextReceiveSequence + ReceiveWindow;
    }

    public override string ToString()
    {
        return "[" + RemoteEndPoint + "]";
    }
}
