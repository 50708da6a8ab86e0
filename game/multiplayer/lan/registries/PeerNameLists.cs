using System.Collections.Generic;

// Two lists of peers by name. List A holds a name once and never this
// device's own session peer. Main thread only.
public static class PeerNameLists
{
    static readonly List<PeerNameEntry> a = new List<PeerNameEntry>();
    static readonly List<PeerNameEntry> b = new List<PeerNameEntry>();

    public static PeerNameEntry[] A
    {
        get { return a.ToArray(); }
    }

    public static PeerNameEntry[] B
    {
        get { return b.ToArray(); }
    }

    public static bool AddToA(object owner, string name)
    {
        if (owner != null && ReferenceEquals(owner, LanSession.Peer))
            return false;
        foreach (PeerNameEntry entry in a)
            if (entry.Name == name)
                return false;
        a.Add(new PeerNameEntry(owner, name));
        return true;
    }

    public static void RemoveFromA(string name)
    {
        int at = a.FindIndex(entry => entry.Name == name);
        if (at >= 0)
            a.RemoveAt(at);
    }

    public static void ClearA()
    {
        a.Clear();
    }

    public static void ClearB()
    {
        b.Clear();
    }

    public static void ClearAll()
    {
        ClearA();
        ClearB();
    }
}
