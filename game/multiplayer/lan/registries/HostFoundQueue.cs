using System.Net;

// Endpoints of hosts that answered a discovery request. Discovery keeps
// answering while it runs, so the queue keeps the newest MaxEntries only.
public static class HostFoundQueue
{
    public const int MaxEntries = 64;

    public static readonly HandOverQueue Entries = new HandOverQueue();

    public static void Add(IPEndPoint host)
    {
        if (Entries.Count >= MaxEntries)
            Entries.TakeAll();
        Entries.Add(host);
    }
}
