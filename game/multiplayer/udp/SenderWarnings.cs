using System.Collections.Generic;
using System.Net;

// One warning per sender and kind of refusal: a device that floods the port
// with datagrams this one refuses is told of once, not once a packet. The
// senders remembered are bounded; past the bound one last warning says that
// further senders go untold. Thread-safe.
public sealed class SenderWarnings
{
    public const int SendersKept = 64;

    readonly HashSet<string> warned = new HashSet<string>();
    bool full;

    // True the first time a refusal of this kind from this sender is told.
    public bool First(string kind, IPEndPoint sender)
    {
        string key = kind + " " + (sender == null ? "(unknown)" : sender.ToString());
        lock (warned)
        {
            if (full || warned.Contains(key))
                return false;
            warned.Add(key);
            return true;
        }
    }

    // True once, when the bound is reached: the caller says that further
    // refused senders go untold.
    public bool ReachedBound()
    {
        lock (warned)
        {
            if (full || warned.Count < SendersKept)
                return false;
            full = true;
            return true;
        }
    }

    public void Clear()
    {
        lock (warned)
        {
            warned.Clear();
            full = false;
        }
    }
}
