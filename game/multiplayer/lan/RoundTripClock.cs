// The peer's clock as the LAN transport measures it: each Pong gives a full
// round trip and the peer's time when it answered; the estimate changes only
// on Pongs.
public class RoundTripClock
{
    public const int SampleCapacity = 100;

    readonly float[] samples = new float[SampleCapacity];
    int sampleCount;
    float lastPeerTime;

    public float NetworkTime { get; private set; }
    public float AverageRoundTrip { get; private set; }

    public int SampleCount
    {
        get { return sampleCount; }
    }

    // A peer time not newer than the last (or not a number) changes nothing.
    public void OnPong(float echoedTime, float peerTime, float now)
    {
        if (float.IsNaN(echoedTime) || float.IsNaN(peerTime) || !(peerTime > lastPeerTime))
            return;
        float sample = now - echoedTime;
        lastPeerTime = peerTime;
        for (int i = SampleCapacity - 1; i > 0; --i)
            samples[i] = samples[i - 1];
        samples[0] = sample;
        if (sampleCount < SampleCapacity)
            ++sampleCount;
        float sum = 0f;
        for (int i = 0; i < sampleCount; ++i)
            sum += samples[i];
        AverageRoundTrip = sum / sampleCount;
        NetworkTime = peerTime - AverageRoundTrip;
    }
}
