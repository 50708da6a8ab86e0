// Connections lost on the LAN worker thread, for the main thread's callback.
public static class PeerDisconnectedQueue
{
    public static readonly HandOverQueue Entries = new HandOverQueue();

    public static void Add(UdpConnection connection)
    {
        Entries.Add(connection);
    }
}
