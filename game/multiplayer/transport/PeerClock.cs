// The peer's clock as a byte transport sees it: every Pong gives a one-way
// latency sample (half the round trip) and the peer's time; between Pongs the
// estimate moves on with the local frame time.
public class PeerClock
{
    public const int SampleCapacity = 100;

    readonly float[] samples = new float[SampleCapacity];
    int sampleCount;
    float lastPeerTime;

    public float NetworkTime { get; private set; }
    public float AverageLatency { get; private set; }

    public int SampleCount
    {
        get { return sampleCount; }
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
        for (int i = SampleCapacity - 1; i > 0; --i)
            samples[i] = samples[i - 1];
        samples[0] = latency;
        if (sampleCount < SampleCapacity)
            ++sampleCount;
        float sum = 0f;
        for (int i = 0; i < sampleCount; ++i)
            sum += samples[i];
        AverageLatency = sum / sampleCount;
        NetworkTime = peerTime + latency;
    }

    public void Advance(float frameTime)
    {
        NetworkTime += frameTime;
    }

    public void Reset()
    {
        System.Array.Clear(samples, 0, SampleCapacity);
        sampleCount = 0;
        lastPeerTime = 0f;
        NetworkTime = 0f;
        AverageLatency = 0f;
    }
}
