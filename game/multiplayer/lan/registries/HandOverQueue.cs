using System.Collections.Generic;

// A list filled on the LAN worker thread and drained on the main thread,
// locked on the list itself: the drain takes the entries under the lock and
// the caller works on them outside it.
public class HandOverQueue
{
    readonly List<object> entries = new List<object>();

    public void Add(object item)
    {
        lock (entries)
            entries.Add(item);
    }

    public object[] TakeAll()
    {
        lock (entries)
        {
            object[] taken = entries.ToArray();
            entries.Clear();
            return taken;
        }
    }

    public int Count
    {
        get
        {
            lock (entries)
                return entries.Count;
        }
    }

    public void Clear()
    {
        lock (entries)
            entries.Clear();
    }
}
