using System.Collections.Generic;
using System.Net;
using OrvexEngine;

// The hosts this device may connect to through the lobby: a host enters
// only after this device asked to join it and its Punch came. Locked, since
// the LAN worker reaches the lobby too.
public static class LanHostRegistry
{
    static readonly object sync = new object();
    static readonly List<LanHostEntry> hosts = new List<LanHostEntry>();
    static readonly List<string> pendingNames = new List<string>();

    public static LanHostEntry[] Hosts
    {
        get { lock (sync) return hosts.ToArray(); }
    }

    public static string[] PendingNames
    {
        get { lock (sync) return pendingNames.ToArray(); }
    }

    public static void AddPendingName(string name)
    {
        lock (sync)
            if (!pendingNames.Contains(name))
                pendingNames.Add(name);
    }

    public static void AddHost(string name, IPEndPoint endPoint, IPEndPoint ownPublicEndPoint)
    {
        LanHostEntry added = null;
        lock (sync)
        {
            if (!pendingNames.Remove(name))
                return;
            foreach (LanHostEntry host in hosts)
                if (host.Name == name)
                    return;
            added = new LanHostEntry(endPoint, ownPublicEndPoint, name);
            hosts.Add(added);
        }
        Debug.LogWarning("Lobby: host " + name + " at " + endPoint + " joins pass order " + added.Order);
    }

    public static bool ContainsEndPoint(IPEndPoint endPoint)
    {
        lock (sync)
        {
            foreach (LanHostEntry host in hosts)
                if (host.EndPoint.ToString() == endPoint.ToString())
                    return true;
            return false;
        }
    }

    public static void RemoveHosts(IEnumerable<string> names)
    {
        lock (sync)
            foreach (string name in names)
            {
                int index = hosts.FindIndex(host => host.Name == name);
                if (index >= 0)
                    hosts.RemoveAt(index);
            }
    }

    public static void ClearHosts()
    {
        lock (sync)
        {
            hosts.Clear();
            pendingNames.Clear();
        }
    }
}
