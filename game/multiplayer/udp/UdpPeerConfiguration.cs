using System;
using System.Collections.Generic;
using System.Net;

// The settings a UDP peer starts with. Peers talk only when their
// application identifiers are equal.
public class UdpPeerConfiguration
{
    int enabledKinds = UdpMessageKind.Defaults;

    public UdpPeerConfiguration(string applicationIdentifier)
    {
        ApplicationIdentifier = applicationIdentifier ?? "";
        LocalAddress = IPAddress.Any;
        MaximumConnections = 32;
        DiscoveryTargets = new List<IPAddress>();
    }

    public string ApplicationIdentifier { get; private set; }

    // 0 lets the system choose.
    public int Port { get; set; }

    public IPAddress LocalAddress { get; set; }

    public int MaximumConnections { get; set; }

    // Whether an endpoint is the facilitator whose introductions this peer
    // takes (it punches towards the devices they name); none when unset.
    public Func<IPEndPoint, bool> IsFacilitator { get; set; }

    // Where a local discovery request goes: the broadcast address when the
    // list is empty, else each address of the list (loopback has no
    // broadcast, so tests list the devices' addresses).
    public List<IPAddress> DiscoveryTargets { get; private set; }

    public void EnableMessageType(int kind)
    {
        enabledKinds |= kind;
    }

    public void DisableMessageType(int kind)
    {
        enabledKinds &= ~kind;
    }

    // Error (0) cannot be switched off.
    public bool IsMessageTypeEnabled(int kind)
    {
        return kind == UdpMessageKind.Error || (enabledKinds & kind) == kind;
    }
}
