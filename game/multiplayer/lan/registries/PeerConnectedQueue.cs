// Connections made on the LAN worker thread, for the main thread's callback.
public static class PeerConnectedQueue
{
    public static readonly HandOverQueue Entries = new HandOverQueue();

    public static void Add(UdpConnection connection)
    {
        ThreadLogBuffer.Warn("LAN: connection " + connection + " queued for the game");
        Entries.Add(connection);
    }
}
