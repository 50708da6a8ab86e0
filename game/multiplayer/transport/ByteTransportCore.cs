using System;
using System.Collections.Generic;
using OrvexEngine;

// What the Bluetooth and peer-to-peer Wi-Fi transports share: they build the
// same byte messages, hand them to their own send primitive (mode 0 reliable,
// 1 unreliable), and handle received blocks the same way. A transport
// component owns one core, feeds it every received block and ends each frame
// with EndFrame.
//
// A received message is never read past its end and nothing is made from a
// count it carries before the count is checked: a message too short for its
// type is dropped with one warning naming the type, and the next one is
// handled as usual.
public class ByteTransportCore : INetTransport
{
    public const int Reliable = 0;
    public const int Unreliable = 1;

    readonly Action<byte[], int> send;
    readonly List<BluetoothMessage> held = new List<BluetoothMessage>();
    // The peer's own number (given by this device, or fixed by the
    // connection), which the peer can never give this device.
    int givenToPeer;
    bool warnedPlayerNumber;

    public ByteTransportCore(Action<byte[], int> send)
    {
        this.send = send;
        Observers = new ObserverTable();
        Clock = new PeerClock();
        PlayerNumber = 1;
        ProcessGameMessages = true;
        LastStateRotation = Quaternion.identity;
    }

    public ObserverTable Observers { get; private set; }
    public PeerClock Clock { get; private set; }
    public IRemoteEventReceiver EventReceiver { get; set; }

    // A copy of the last State message handled for an observer that is here.
    public Vector3 LastStatePosition { get; private set; }
    public Quaternion LastStateRotation { get; private set; }
    public Vector3 LastStateVelocity { get; private set; }

    // 1 or 2; PlayerNumber messages change it.
    public int PlayerNumber { get; set; }

    // False while the game is not ready: game messages are held back in
    // arrival order, clock messages are still handled.
    public bool ProcessGameMessages { get; set; }

    public int HeldCount
    {
        get { return held.Count; }
    }

    public void RegisterObserver(NetObserver observer)
    {
        Observers.Register(observer);
    }

    public void SendState(int objectId, Vector3 position, Quaternion rotation, Vector3 velocity)
    {
        send(StateMessage(objectId, Time.time, position, rotation, velocity).Data, Unreliable);
    }

    public void SendDestroy(int objectId)
    {
        var message = Begin(NetMessageType.Destroy);
        message.WriteInt(objectId);
        send(message.Data, Reliable);
    }

    public void SendObserverCall(int objectId, string callName, object[] values)
    {
        var message = Begin(NetMessageType.ObserverCall);
        message.WriteInt(objectId);
        message.WriteString(callName);
        ValueListCodec.WriteTaggedValues(message, values);
        send(message.Data, Reliable);
    }

    // Events go reliably when the delivery kind is one of the UDP layer's
    // reliable kinds (34, 35, 67), unreliably otherwise.
    public void SendRemoteEvent(RemoteEventName eventName, int deliveryKind, object[] values)
    {
        var message = Begin(NetMessageType.Event);
        message.WriteByte(eventName.Code);
        ValueListCodec.WriteTaggedValues(message, values);
        bool reliable = deliveryKind == 34 || deliveryKind == 35 || deliveryKind == 67;
        send(message.Data, reliable ? Reliable : Unreliable);
    }

    // The numbers a connection fixed on both sides (the nearby transport's
    // peer-id comparison): this device's, and the other one the peer's.
    public void FixNumbersAtConnection(int own)
    {
        PlayerNumber = own;
        givenToPeer = own == 1 ? 2 : 1;
    }

    public void SendPlayerNumber(int playerNumber)
    {
        givenToPeer = playerNumber;
        var message = Begin(NetMessageType.PlayerNumber);
        message.WriteInt(playerNumber);
        send(message.Data, Reliable);
    }

    public void SendPing()
    {
        var message = Begin(NetMessageType.Ping);
        message.WriteFloat(Time.time);
        send(message.Data, Reliable);
    }

    public float NetworkTime()
    {
        return Clock.NetworkTime;
    }

    public float AverageLatency()
    {
        return Clock.AverageLatency;
    }

    public static BluetoothMessage StateMessage(int objectId, float senderTime, Vector3 position, Quaternion rotation, Vector3 velocity)
    {
        var message = Begin(NetMessageType.State);
        message.WriteInt(objectId);
        message.WriteFloat(senderTime);
        message.WriteFloat(position.x);
        message.WriteFloat(position.y);
        message.WriteFloat(position.z);
        message.WriteFloat(rotation.x);
        message.WriteFloat(rotation.y);
        message.WriteFloat(rotation.z);
        message.WriteFloat(rotation.w);
        message.WriteFloat(velocity.x);
        message.WriteFloat(velocity.y);
        message.WriteFloat(velocity.z);
        return message;
    }

    // One received block. While game messages are processed, the held ones go
    // first, in arrival order; otherwise game messages are held and clock
    // messages handled at once.
    public void Receive(byte[] block)
    {
        var message = new BluetoothMessage(block);
        if (ProcessGameMessages)
        {
            while (held.Count > 0)
            {
                BluetoothMessage first = held[0];
                held.RemoveAt(0);
                Dispatch(first);
            }
            Dispatch(message);
        }
        else if (message.Remaining > 0 && message.PeekByte() >= NetMessageType.FirstClockMessage)
        {
            Dispatch(message);
        }
        else
        {
            held.Add(message);
        }
    }

    // After the frame's blocks: the peer's clock moves on with the frame.
    public void EndFrame(float frameTime)
    {
        Clock.Advance(frameTime);
    }

    // A transport's stop: back to the state of a new core.
    public void Reset()
    {
        Observers.Clear();
        Clock.Reset();
        held.Clear();
        EventReceiver = null;
        PlayerNumber = 1;
        givenToPeer = 0;
        warnedPlayerNumber = false;
        LastStatePosition = Vector3.zero;
        LastStateRotation = Quaternion.identity;
        LastStateVelocity = Vector3.zero;
    }

    // Handles one message by its type code; unknown codes are ignored. What a
    // handler passes on (an observer's call, the event receiver) runs outside
    // the message checks, so its own failures surface unchanged.
    public void Dispatch(BluetoothMessage message)
    {
        if (message.Remaining == 0)
        {
            Debug.LogWarning("An empty network message was dropped");
            return;
        }
        byte type = message.ReadByte();
        switch (type)
        {
        case NetMessageType.State: HandleState(message); break;
        case NetMessageType.ObserverCall: HandleObserverCall(message); break;
        case NetMessageType.PlayerNumber: HandlePlayerNumber(message); break;
        case NetMessageType.Event: HandleEvent(message); break;
        case NetMessageType.Ping: HandlePing(message); break;
        case NetMessageType.Pong: HandlePong(message); break;
        case NetMessageType.Destroy: HandleDestroy(message); break;
        default: break;
        }
    }

    void HandleState(BluetoothMessage message)
    {
        NetObserver observer = ReadTarget(message, NetMessageType.State);
        if (observer == null)
            return;
        float time = 0f;
        Vector3 position = Vector3.zero, velocity = Vector3.zero;
        Quaternion rotation = Quaternion.identity;
        if (!Read(NetMessageType.State, () =>
        {
            time = message.ReadFloat();
            position = new Vector3(message.ReadFloat(), message.ReadFloat(), message.ReadFloat());
            rotation = new Quaternion(message.ReadFloat(), message.ReadFloat(), message.ReadFloat(), message.ReadFloat());
            velocity = new Vector3(message.ReadFloat(), message.ReadFloat(), message.ReadFloat());
        }))
            return;
        LastStatePosition = position;
        LastStateRotation = rotation;
        LastStateVelocity = velocity;
        observer.ApplyState(time, position, rotation, velocity);
    }

    void HandleObserverCall(BluetoothMessage message)
    {
        NetObserver observer = ReadTarget(message, NetMessageType.ObserverCall);
        if (observer == null)
            return;
        string callName = null;
        object[] values = null;
        if (!Read(NetMessageType.ObserverCall, () =>
        {
            callName = message.ReadString();
            values = ValueListCodec.ReadTaggedValues(message);
        }))
            return;
        observer.InvokeCall(callName, values);
    }

    // The observer under the object id the message starts its body with;
    // none for a message cut short or an id without observer (logged; for a
    // call the ids that are here follow).
    NetObserver ReadTarget(BluetoothMessage message, byte type)
    {
        int id = 0;
        if (!Read(type, () => id = message.ReadInt()))
            return null;
        NetObserver observer = Observers.Find(id);
        if (observer != null)
            return observer;
        Debug.Log(NetMessageType.Name(type) + " for network object " + id + ", which is not here");
        if (type == NetMessageType.ObserverCall)
            foreach (int known in Observers.Ids)
                Debug.Log("Network object here: " + known);
        return null;
    }

    // The owner's object went (or ended its flight): its mirror here goes
    // too, unless it is one the other device's notices leave alone.
    void HandleDestroy(BluetoothMessage message)
    {
        int id = 0;
        if (!Read(NetMessageType.Destroy, () => id = message.ReadInt()))
            return;
        NetObserver observer = Observers.Find(id);
        if (observer == null || observer.keepOnRemoteDestroy)
            return;
        Observers.Unregister(observer);
        OrvexEngine.Object.Destroy(observer.gameObject);
    }

    void HandlePlayerNumber(BluetoothMessage message)
    {
        int number = 0;
        if (!Read(NetMessageType.PlayerNumber, () => number = message.ReadInt()))
            return;
        string refused = MultiplayerState.RefusePlayerNumber(number, givenToPeer);
        if (refused != null)
        {
            if (!warnedPlayerNumber)
                Debug.LogWarning("The peer's " + refused + "; this device stays player " + PlayerNumber);
            warnedPlayerNumber = true;
            return;
        }
        PlayerNumber = number;
        MultiplayerState.LocalPlayerIndex = number - 1;
    }

    void HandleEvent(BluetoothMessage message)
    {
        if (EventReceiver == null)
        {
            Debug.LogWarning("A remote event arrived while no receiver is installed; dropped");
            return;
        }
        byte code = 0;
        object[] values = null;
        if (!Read(NetMessageType.Event, () =>
        {
            code = message.ReadByte();
            values = ValueListCodec.ReadTaggedValues(message);
        }))
            return;
        if (!RemoteEventName.IsRegistered(code))
        {
            Debug.LogWarning("Remote event code " + code + " is not registered here; the event is dropped");
            return;
        }
        EventReceiver.Receive(RemoteEventName.FromCode(code).Name, values);
    }

    void HandlePing(BluetoothMessage message)
    {
        float pingTime = 0f;
        if (!Read(NetMessageType.Ping, () => pingTime = message.ReadFloat()))
            return;
        var pong = Begin(NetMessageType.Pong);
        pong.WriteFloat(pingTime);
        pong.WriteFloat(Time.time);
        send(pong.Data, Reliable);
    }

    void HandlePong(BluetoothMessage message)
    {
        float echoed = 0f, peerTime = 0f;
        if (!Read(NetMessageType.Pong, () =>
        {
            echoed = message.ReadFloat();
            peerTime = message.ReadFloat();
        }))
            return;
        Clock.OnPong(echoed, peerTime, Time.time);
    }

    static bool Read(byte type, Action reads)
    {
        return MessageReads.Try(type, reads);
    }

    static BluetoothMessage Begin(byte type)
    {
        var message = new BluetoothMessage();
        message.WriteByte(type);
        return message;
    }
}
