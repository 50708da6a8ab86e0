using System.Collections.Generic;
using OrvexEngine;

// A transport's id -> NetObserver table. An id held by a live observer stays
// with it; one held by a destroyed observer is taken over.
public class ObserverTable
{
    readonly Dictionary<int, NetObserver> entries = new Dictionary<int, NetObserver>();

    public int Count
    {
        get { return entries.Count; }
    }

    public IEnumerable<int> Ids
    {
        get { return entries.Keys; }
    }

    public void Register(NetObserver observer)
    {
        int id = observer.NetworkId;
        NetObserver present;
        if (entries.TryGetValue(id, out present))
        {
            // An observer bound and given its id before its start registers
            // again as it starts.
            if (ReferenceEquals(present, observer))
                return;
            if (present != null)
            {
                Debug.LogWarning(present.name + " holds the network id already; refused id " + id);
                return;
            }
            entries.Remove(id);
        }
        Debug.Log("Network object " + observer.name + " registered as " + id);
        entries[id] = observer;
        Debug.Log("Network objects registered: " + entries.Count);
    }

    // Removes the observer's id, but only from the observer itself (or from a
    // destroyed one): an observer refused for a taken id leaves the holder's
    // entry in place when it goes.
    public void Unregister(NetObserver observer)
    {
        int id = observer.NetworkId;
        Debug.Log("Network object " + id + " unregistered\n" + System.Environment.StackTrace);
        NetObserver present;
        if (entries.TryGetValue(id, out present) && (ReferenceEquals(present, observer) || present == null))
            entries.Remove(id);
    }

    // A transport starting with an empty table takes every networked object
    // that exists, in list order.
    public void AdoptAll()
    {
        if (entries.Count != 0)
            return;
        foreach (NetObserver observer in NetObserver.All.ToArray())
        {
            observer.BindTransport();
            Register(observer);
        }
    }

    // The live observer under the id, or none.
    public NetObserver Find(int id)
    {
        NetObserver observer;
        return entries.TryGetValue(id, out observer) && observer != null ? observer : null;
    }

    public void Clear()
    {
        entries.Clear();
    }
}
