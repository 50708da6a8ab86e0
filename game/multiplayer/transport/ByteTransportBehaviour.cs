using System.Collections;
using OrvexEngine;

// The scene-object side of a byte transport: drains the received blocks into
// the transport's core every frame and pings the peer once a second.
public abstract class ByteTransportBehaviour : MonoBehaviour
{
    const float PingInterval = 1.0f;

    protected abstract ByteTransportCore TransportCore { get; }

    // The oldest block the plug-in holds, or null.
    public abstract byte[] ReadNextMessage();

    // What networked objects talk to.
    public INetTransport Transport
    {
        get { return TransportCore; }
    }

    // A transport starting with an empty table takes every networked object
    // that exists, in list order.
    public static void AdoptObservers(ByteTransportCore core)
    {
        if (core.Observers.Count != 0)
            return;
        foreach (NetObserver observer in NetObserver.All.ToArray())
        {
            observer.BindTransport();
            core.Observers.Register(observer);
        }
    }

    protected void StartPinging()
    {
        StartCoroutine(PingLoop());
    }

    // A failure while handling a block ends the frame's loop there: the rest
    // wait for the next frame and the peer's clock stays.
    void Update()
    {
        ByteTransportCore core = TransportCore;
        byte[] block;
        while ((block = ReadNextMessage()) != null)
            core.Receive(block);
        core.EndFrame(Time.deltaTime);
    }

    IEnumerator PingLoop()
    {
        while (true)
        {
            TransportCore.SendPing();
            yield return new WaitForSeconds(PingInterval);
        }
    }
}
