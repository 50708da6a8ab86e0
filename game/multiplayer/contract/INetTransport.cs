using OrvexEngine;

// What every local-multiplayer transport offers the networked objects.
public interface INetTransport
{
    // Enters the observer in the transport's id table under its NetworkId.
    void RegisterObserver(NetObserver observer);

    void SendState(int objectId, Vector3 position, Quaternion rotation, Vector3 velocity);

    void SendDestroy(int objectId);

    void SendObserverCall(int objectId, string callName, object[] values);

    // The transport's estimate of the peer's clock, in seconds.
    float NetworkTime();

    // Mean latency in seconds over the recent samples.
    float AverageLatency();
}
