using System.Collections;
using System.Net;
using OrvexEngine;

// The LAN session's coroutines, all on its scene object.
public sealed partial class LanSession
{
    const float LoopInterval = 1.0f;

    readonly RoundTripClock clock = new RoundTripClock();
    float probeDelay;

    // A client pings every connection once a second; the loop ends when
    // this device is no longer a client (at once on a host).
    IEnumerator PingLoop()
    {
        while (role == RoleClient)
        {
            SendPing();
            yield return new WaitForSeconds(LoopInterval);
        }
    }

    // The host sends its view of every mirror once a second.
    IEnumerator HostLoop()
    {
        while (role == RoleHost)
        {
            NetObserver.SendAllStates();
            yield return new WaitForSeconds(LoopInterval);
        }
    }

    public void StartDiscoveryLoop(float duration)
    {
        StopCoroutine("DiscoveryLoop");
        StartCoroutine("DiscoveryLoop", duration);
    }

    public void StopDiscoveryLoop()
    {
        StopCoroutine("DiscoveryLoop");
    }

    // Asks for hosts every frame until connected or the time is up.
    IEnumerator DiscoveryLoop(float duration)
    {
        float elapsed = 0f;
        while (elapsed < duration && ConnectionCount() == 0)
        {
            DiscoverLocalHosts();
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
        }
    }

    // Answers the endpoint with a probe reply after the delay; -1 sends none.
    public void SendProbe(IPEndPoint endPoint, float delay)
    {
        if (delay == -1f)
            return;
        probeDelay = delay;
        StopCoroutine("ReplyAfterDelay");
        StartCoroutine("ReplyAfterDelay", endPoint);
    }

    IEnumerator ReplyAfterDelay(IPEndPoint endPoint)
    {
        yield return new WaitForSeconds(probeDelay);
        SendProbeReply(endPoint);
        System.Action replied = OnProbeReplied;
        if (replied != null)
            replied();
    }
}
