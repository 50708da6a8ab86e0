using System;
using System.Collections;
using System.Runtime.InteropServices;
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

    public static void AdoptObservers(ByteTransportCore core)
    {
        core.Observers.AdoptAll();
    }

    // A new helper object of the name, kept across scene loads, with a
    // fresh component that pings; the old one (if any) is destroyed.
    protected static T MakeHelper<T>(T old, string name) where T : ByteTransportBehaviour
    {
        if (old != null)
            Destroy(old.gameObject);
        var helper = new GameObject(name);
        helper.transform.position = Vector3.zero;
        DontDestroyOnLoad(helper);
        T made = helper.AddComponent<T>();
        made.StartCoroutine(made.PingLoop());
        return made;
    }

    // A block a plug-in handed over (length bytes it allocated with malloc)
    // copied out and released; null for a length of 0 or less.
    public static byte[] TakeNativeBlock(IntPtr buffer, int length)
    {
        if (length <= 0 || buffer == IntPtr.Zero)
            return null;
        var bytes = new byte[length];
        Marshal.Copy(buffer, bytes, 0, length);
        Marshal.FreeHGlobal(buffer);
        return bytes;
    }

    // A failure while handling a block ends the frame's loop there: the rest
    // wait for the next frame and the peer's clock stays.
    void Update()
    {
        ByteTransportCore core = TransportCore;
        byte[] block;
        bool heard = false;
        while ((block = ReadNextMessage()) != null)
        {
            heard = true;
            core.Receive(block);
        }
        core.EndFrame(Time.deltaTime);
        AfterReceive(heard);
    }

    // After each frame's blocks: whether any arrived.
    protected virtual void AfterReceive(bool heard)
    {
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
