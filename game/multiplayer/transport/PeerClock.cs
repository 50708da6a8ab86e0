// The peer's clock as a byte transport sees it: every Pong gives a one-way
// latency sample (half the round trip) and the peer's time; between Pongs the
// estimate moves on with the local frame time.
public class PeerClock
{
    public const int SampleCapacity = LatencySamples.Capacity;

    readonly LatencySamples samples = new LatencySamples();
    float lastPeerTime;

    public float NetworkTime { get; private set; }

    public float AverageLatency
    {
        get { return samples.Mean; }
    }

    public int SampleCount
    {
        get { return samples.Count; }
    }

    // A Pong: the echoed Ping time, the peer's time when it answered and the
    // local time now. A peer time not newer than the last, or any value that
    // is not a number, changes nothing.
    public void OnPong(float echoedTime, float peerTime, float now)
    {
        if (float.IsNaN(echoedTime) || float.IsNaN(peerTime) || float.IsNaN(lastPeerTime) || !(peerTime > lastPeerTime))
            return;
        float latency = (now - echoedTime) / 2f;
        lastPeerTime = peerTime;
        samples.Add(latency);
        NetworkTime = peerTime + latency;
    }

    public void Advance(float frameTime)
    {
        NetworkTime += frameTime;
    }

    public void Reset()
    {
        samples.Clear();
        lastPeerTime = 0f;
        NetworkTime = 0f;
    }
}
