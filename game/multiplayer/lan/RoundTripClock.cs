// The peer's clock as the LAN transport measures it: each Pong gives a full
// round trip and the peer's time when it answered; the estimate changes only
// on Pongs.
public class RoundTripClock
{
    readonly LatencySamples samples = new LatencySamples();
    float lastPeerTime;

    public float NetworkTime { get; private set; }

    public float AverageRoundTrip
    {
        get { return samples.Mean; }
    }

    public int SampleCount
    {
        get { return samples.Count; }
    }

    // A peer time not newer than the last (or not a number) changes nothing.
    public void OnPong(float echoedTime, float peerTime, float now)
    {
        if (float.IsNaN(echoedTime) || float.IsNaN(peerTime) || !(peerTime > lastPeerTime))
            return;
        lastPeerTime = peerTime;
        samples.Add(now - echoedTime);
        NetworkTime = peerTime - samples.Mean;
    }
}
