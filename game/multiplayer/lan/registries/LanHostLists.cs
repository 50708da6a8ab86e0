using System.Collections.Generic;
using System.Net;

// Two lists of hosts found on the network. A list holds an endpoint once and
// never this device's own address. List A is filled by discovery answers on
// the LAN worker thread, so both lists are locked.
public static class LanHostLists
{
    static readonly List<LanHostListEntry> a = new List<LanHostListEntry>();
    static readonly List<LanHostListEntry> b = new List<LanHostListEntry>();

    public static LanHostListEntry[] A
    {
        get { lock (a) return a.ToArray(); }
    }

    public static LanHostListEntry[] B
    {
        get { lock (b) return b.ToArray(); }
    }

    public static bool AddToA(string owner, IPEndPoint endPoint)
    {
        return Add(a, owner, endPoint);
    }

    public static bool AddToB(string owner, IPEndPoint endPoint)
    {
        return Add(b, owner, endPoint);
    }

    public static void ClearA()
    {
        lock (a) a.Clear();
    }

    public static void ClearB()
    {
        lock (b) b.Clear();
    }

    public static void ClearAll()
    {
        ClearA();
        ClearB();
    }

    static bool Add(List<LanHostListEntry> list, string owner, IPEndPoint endPoint)
    {
        if (endPoint == null)
            return false;
        string own = LanSession.LocalAddressText();
        if (own != null && endPoint.Address.ToString() == own)
            return false;
        string text = endPoint.ToString();
        lock (list)
        {
            foreach (LanHostListEntry entry in list)
                if (entry.EndPoint.ToString() == text)
                    return false;
            list.Add(new LanHostListEntry(owner, endPoint));
            return true;
        }
    }
}
