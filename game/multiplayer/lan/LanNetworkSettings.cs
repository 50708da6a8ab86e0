using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using OrvexEngine;

// Where a LAN session of this process binds and asks for hosts, from the
// environment: ORVEX_LAN_INTERFACE, the IPv4 address the session's port is
// bound on (every address without it), and ORVEX_LAN_PEERS, comma-separated
// IPv4 addresses discovery asks instead of the broadcast address. Several
// players on one machine each take a loopback address of their own, since
// the session's port is the same for all.
public static class LanNetworkSettings
{
    public const string InterfaceVariable = "ORVEX_LAN_INTERFACE";
    public const string PeersVariable = "ORVEX_LAN_PEERS";

    public static IPAddress InterfaceAddress()
    {
        string text = Environment.GetEnvironmentVariable(InterfaceVariable);
        if (string.IsNullOrEmpty(text))
            return IPAddress.Any;
        IPAddress address = Parse(text, InterfaceVariable);
        return address ?? IPAddress.Any;
    }

    public static List<IPAddress> DiscoveryAddresses()
    {
        var addresses = new List<IPAddress>();
        string text = Environment.GetEnvironmentVariable(PeersVariable);
        if (string.IsNullOrEmpty(text))
            return addresses;
        foreach (string part in text.Split(','))
        {
            IPAddress address = Parse(part.Trim(), PeersVariable);
            if (address != null)
                addresses.Add(address);
        }
        return addresses;
    }

    static IPAddress Parse(string text, string variable)
    {
        IPAddress address;
        if (IPAddress.TryParse(text, out address) && address.AddressFamily == AddressFamily.InterNetwork)
            return address;
        Debug.LogWarning("LAN: " + variable + " '" + text + "' is not an IPv4 address; left out");
        return null;
    }
}
